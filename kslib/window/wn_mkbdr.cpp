#include "../ks_private.h"

KS_MODULE("wn_mkbdr.cpp");

// Give a window another border set and redraw its frame. The set is not
// copied: it must live as long as the window.
void wn_mkbdr(WINDOW *wn, BORDER *bdr)
{
    if (!wn)
        return;
    wn->bdr = bdr;
    wn_bdr(wn);
}
