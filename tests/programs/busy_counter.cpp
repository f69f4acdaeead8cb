// A program that works and looks for a key between its steps: it counts to
// 200 in a window and ends early only when a key is pressed.
#define KS_DEFINE_GLOBALS
#include "kslib.h"

#include <conio.h>

int main(void)
{
    ks_init();
    WINDOW *wn = wn_make(2, 2, 3, 30);
    wn_wnclr(wn, mk_att(1, 15));
    wn_clear(wn);
    wn_mkbdr(wn, &bdr_ln);
    wn_dsply(wn);
    for (int step = 1; step <= 200; step++) {
        wn_csr(wn, 0, 0);
        wn_printf(wn, "step %d", step);
        if (kbhit()) {
            ks_key();
            return 3;
        }
    }
    return 0;
}
