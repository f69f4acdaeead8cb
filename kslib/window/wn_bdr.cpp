#include "../ks_private.h"

#include <cstring>

KS_MODULE("wn_bdr.cpp");

// Draw a window's frame and title. The order of the writes decides what small
// windows show: the bottom corners overwrite the top ones in a window one row
// high, the right column the left one in a window one column wide. The title
// takes its length + 1 cells: the last holds its terminating zero.
void wn_bdr(WINDOW *wn)
{
    if (!wn_check(&wn))
        return;
    const BORDER *b = wn->bdr;
    int16_t att = wn->clr->bdr_att;
    int16_t bottom = static_cast<int16_t>(wn->height - 1);
    int16_t right = static_cast<int16_t>(wn->width - 1);

    wn_char(wn, 0, 0, att, b->top_left);
    wn_char(wn, 0, right, att, b->top_right);
    for (int16_t r = 1; r < bottom; r++) {
        wn_char(wn, r, 0, att, b->vertical);
        wn_char(wn, r, right, att, b->vertical);
    }
    wn_char(wn, bottom, 0, att, b->bottom_left);
    wn_char(wn, bottom, right, att, b->bottom_right);
    for (int16_t c = 1; c < right; c++) {
        wn_char(wn, 0, c, att, b->horizontal);
        wn_char(wn, bottom, c, att, b->horizontal);
    }

    if (!wn->title)
        return;
    const char *text = wn->title->text;
    size_t length = std::strlen(text);
    for (size_t j = 0; j <= length; j++)
        wn_char(wn, 0, static_cast<int16_t>(wn->title->col + j), wn->clr->ttl_att, text[j]);
}
