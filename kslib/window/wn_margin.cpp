#include "../ks_private.h"

KS_MODULE("wn_margin.cpp");

// Set the columns that text output keeps free inside the frame; the next
// character printed goes to the margin.
void wn_margin(WINDOW *wn, int16_t margin)
{
    if (!wn)
        return;
    wn->margin = margin;
    wn->csr->col = static_cast<int16_t>(margin - 1);
}
