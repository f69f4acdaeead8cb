#include "../ks_private.h"

KS_MODULE("wn_dsply.cpp");

// Show a hidden window: its cells go up, what they cover into its save buffer.
// The flag is set first, so that the swap reaches the screen.
void wn_dsply(WINDOW *wn)
{
    if (!wn_check(&wn) || wn->shown)
        return;
    wn->shown = 1;
    wn_swap(wn);
}
