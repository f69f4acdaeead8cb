#include "../ks_private.h"

KS_MODULE("wn_dsply.cpp");

// Show a hidden window: its cells go up, what they cover into its save buffer.
// The flag is set and the coverage map told first, so that the swap reaches
// the screen and the newer windows.
void wn_dsply(WINDOW *wn)
{
    if (!wn_check(&wn) || wn->shown)
        return;
    wn->shown = 1;
    ks_cover_shown(wn);
    wn_swap(wn);
}
