#include "../ks_private.h"

KS_MODULE("wn_bclr.cpp");

// Set the frame's attribute; it shows at the next frame drawing.
void wn_bclr(WINDOW *wn, int16_t att)
{
    if (wn)
        wn->clr->bdr_att = att;
}
