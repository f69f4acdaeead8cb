#include "../ks_private.h"

KS_MODULE("wn_wnclr.cpp");

// Set the text attribute for what is written from now on, keeping the old one.
void wn_wnclr(WINDOW *wn, int16_t att)
{
    if (!wn)
        return;
    wn->clr->old_att = wn->clr->txt_att;
    wn->clr->txt_att = att;
}
