#include "../ks_private.h"

KS_MODULE("wn_hide.cpp");

// Hide a shown window: what it covered comes back, its cells go into its save
// buffer. The swap runs while the window still counts as shown, and the
// coverage map lets it go afterwards.
void wn_hide(WINDOW *wn)
{
    if (!wn_check(&wn) || !wn->shown)
        return;
    wn_swap(wn);
    wn->was_hidden = 1;
    wn->shown = 0;
    ks_cover_hidden(wn);
}
