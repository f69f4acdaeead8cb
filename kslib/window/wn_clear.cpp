#include "../ks_private.h"

KS_MODULE("wn_clear.cpp");

// Fill every cell of the window, frame and title included, with blanks in the
// text attribute. The text cursor stays where it was.
void wn_clear(WINDOW *wn)
{
    if (!wn_check(&wn))
        return;
    uint16_t blank = static_cast<uint16_t>((wn->clr->txt_att & 0xFF) << 8 | ' ');
    for (int r = 0; r < wn->height; r++)
        ks_fill_row(wn, r, 0, wn->width, blank);
}
