/* A menu of three items in plain C: two show a message in the library's
 * message window, the third leaves. */
#define KS_DEFINE_GLOBALS
#include <kslib.h>

static int16_t say(MENU *menu, int16_t item)
{
    (void)menu;
    wn_clear(wnd_message);
    wn_bdr(wnd_message);
    wn_csr(wnd_message, 0, 0);
    wn_printf(wnd_message, "You chose item %d. Press a key.", item);
    wn_dsply(wnd_message);
    ks_key();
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
    ks_init();
    WINDOW *wn = wn_make(4, 25, 5, 30);
    wn_wnclr(wn, mk_att(3, 0));
    wn_bclr(wn, mk_att(3, 15));
    wn_clear(wn);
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
