#include "../ks_private.h"

KS_MODULE("wn_addend.cpp");

// Append a window at the newest end of the window list, which is also the top
// of the stacking order.
WINDOW *wn_addend(WINDOW *wn)
{
    if (listtail) {
        wn->prev = listtail;
        listtail->next = wn;
    }
    listtail = wn;
    if (!listhead)
        listhead = wn;
    return wn;
}
