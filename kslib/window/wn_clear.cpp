#include "../ks_private.h"

KS_MODULE("wn_clear.cpp");

// Fill every cell of the window, frame and title included, with blanks in the
// text attribute. The text cursor stays where it was.
void wn_clear(WINDOW *wn)
{
    if (!wn_check(&wn))
        return;
    for (int16_t r = 0; r < wn->height; r++)
        for (int16_t c = 0; c < wn->width; c++)
            wn_char(wn, r, c, wn->clr->txt_att, ' ');
}
