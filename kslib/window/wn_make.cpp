#include "../ks_private.h"

#include <cstdlib>

KS_MODULE("wn_make.cpp");

// Give back what a window that could not be finished took.
static WINDOW *abandon(WINDOW *wn)
{
    std::free(wn->clr);
    std::free(wn->csr);
    std::free(wn->save);
    std::free(wn);
    return NULL;
}

// Make a hidden window with its top-left frame cell at screen (row, col),
// height x width cells with the frame, as the newest window of the list, and
// draw its frame into its save buffer. Null when memory runs out, with the
// list as it was.
WINDOW *wn_make(int16_t row, int16_t col, int16_t height, int16_t width)
{
    WINDOW *wn = static_cast<WINDOW *>(std::calloc(1, sizeof(WINDOW)));
    if (!wn)
        return NULL;

    // Counted in size_t: 2 x width x height overflows 16 bits for a full screen.
    size_t cells = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    wn->save = static_cast<uint16_t *>(std::malloc((cells ? cells : 1) * sizeof(uint16_t)));
    if (!wn->save)
        return abandon(wn);
    // A new interior holds blanks in the text attribute rather than whatever
    // the heap left there.
    for (size_t i = 0; i < cells; i++)
        wn->save[i] = 0x0F20;
    wn->title = NULL;
    wn->row = row;
    wn->col = col;
    wn->width = width;
    wn->height = height;
    wn->line = 0;
    wn->spare2 = 1;

    wn->csr = static_cast<WN_CURSOR *>(std::calloc(1, sizeof(WN_CURSOR)));
    if (!wn->csr)
        return abandon(wn);
    wn->margin = 1;
    wn->bdr = &bdr_ln;

    wn->clr = static_cast<WN_COLOR *>(std::calloc(1, sizeof(WN_COLOR)));
    if (!wn->clr)
        return abandon(wn);
    int16_t white_on_black = mk_att(0, 15);
    wn->clr->bdr_att = white_on_black;
    wn->clr->ttl_att = white_on_black;
    wn->clr->aux_att = white_on_black;
    wn->clr->txt_att = white_on_black;
    wn->clr->old_att = white_on_black;

    WINDOW *before = listtail;
    wn_addend(wn);
    ks_cover_added(before, wn);
    wn_bdr(wn);
    return wn;
}
