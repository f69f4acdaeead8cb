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
    // The top and the bottom row are different cells unless they are one row,
    // which then holds the same either way.
    uint16_t horizontal = static_cast<uint16_t>((att & 0xFF) << 8 | (b->horizontal & 0xFF));
    ks_fill_row(wn, 0, 1, right - 1, horizontal);
    ks_fill_row(wn, bottom, 1, right - 1, horizontal);

    if (!wn->title)
        return;
    const char *text = wn->title->text;
    size_t length = std::strlen(text);
    for (size_t j = 0; j <= length; j++)
        wn_char(wn, 0, static_cast<int16_t>(wn->title->col + j), wn->clr->ttl_att, text[j]);
}
