// A small program on the library for running from the command line: a menu
// whose first item greets in the message window and whose second ends the
// program.
#define KS_DEFINE_GLOBALS
#include "kslib.h"

static int16_t greet(MENU *, int16_t item)
{
    wn_dsply(wnd_message);
    wn_csr(wnd_message, 0, 2);
    wn_printf(wnd_message, "Hello from item %d", item);
    return 1;
}

static int16_t quit(MENU *, int16_t)
{
    return 0;
}

int main()
{
    ks_init();
    if (mouse_exist)
        m_flagdec();
    cur_save();

    WINDOW *wn = wn_make(2, 10, 6, 24);
    wn_wnclr(wn, mk_att(1, 15));
    wn_bclr(wn, mk_att(1, 14));
    wn_clear(wn);
    wn_mkbdr(wn, &bdr_dln);
    MENU *menu = make_mnu(wn);
    make_item(2, 2, mk_att(1, 7), mk_att(7, 1), " Hello ", greet, 'H', mk_att(1, 14), menu);
    make_item(3, 2, mk_att(1, 7), mk_att(7, 1), " Quit ", quit, 'Q', mk_att(1, 14), menu);
    mnu_proc(menu, 1);

    wn_hide(wn);
    cur_restore();
    return 0;
}
