/* A menu of three items in plain C: two show a message in the library's
 * message window, the third leaves. The window's title is written in UTF-8
 * and converted to the PC's code page 437, the characters a cell shows. */
#define KS_DEFINE_GLOBALS
#include <kslib.h>
#include <conio.h>
#include <cp437.h>

/* ks_key reports a mouse button on every call for as long as it is held, so
 * the press that chose an item would answer the action's own wait at once,
 * and then choose the item again. After acting on a press, wait until the
 * buttons are up; kbhit lets the machine take in the release meanwhile. */
static void wait_for_release(void)
{
    while (mouse_exist && m_btnpos() != 0)
        kbhit();
}

static int16_t say(MENU *menu, int16_t item)
{
    (void)menu;
    wn_clear(wnd_message);
    wn_bdr(wnd_message);
    wn_csr(wnd_message, 0, 0);
    wn_printf(wnd_message, "You chose item %d. Press a key.", item);
    wn_dsply(wnd_message);
    wait_for_release(); /* the press that chose the item, if one did */
    ks_key();
    wait_for_release(); /* the press that answered, before the menu reads on */
    wn_hide(wnd_message);
    return 1;
}

static int16_t leave(MENU *menu, int16_t item)
{
    (void)menu;
    (void)item;
    return 0;
}

int main(void)
{
    static char title_text[32];
    static WN_TITLE title;

    ks_init();
    WINDOW *wn = wn_make(4, 25, 5, 30);
    wn_wnclr(wn, mk_att(3, 0));
    wn_bclr(wn, mk_att(3, 15));
    wn_clear(wn);
    utf8_to_cp437(title_text, sizeof title_text, " « Choose one »", '?');
    title.col = 6;
    title.text = title_text;
    wn->title = &title;
    wn->clr->ttl_att = mk_att(3, 15);
    wn_mkbdr(wn, &bdr_dln);
    MENU *menu = make_mnu(wn);
    int16_t normal = mk_att(3, 0), highlight = mk_att(0, 15), hot = mk_att(3, 4);
    make_item(1, 4, normal, highlight, " First choice  ", say, 'F', hot, menu);
    make_item(2, 4, normal, highlight, " Second choice ", say, 'S', hot, menu);
    make_item(3, 4, normal, highlight, " Leave         ", leave, 'L', hot, menu);
    wn_dsply(wn);
    mnu_proc(menu, 1);
    wn_hide(wn);
    return 0;
}
