// A framed window in the middle of the screen, a line of text in it, and a
// key press to close it.
#define KS_DEFINE_GLOBALS
#include <kslib.h>

int main()
{
    ks_init();
    WINDOW *wn = wn_make(8, 20, 7, 40);
    wn_wnclr(wn, mk_att(1, 14));
    wn_bclr(wn, mk_att(1, 15));
    wn_clear(wn);
    wn_mkbdr(wn, &bdr_dln);
    wn_margin(wn, 2);
    wn_dsply(wn);
    wn_csr(wn, 1, 0);
    wn_printf(wn, "Hello from window %d\n\nPress a key.", 1);
    ks_key();
    wn_hide(wn);
    return 0;
}
