#include "../ks_private.h"

KS_MODULE("wn_swap.cpp");

// Exchange every cell of a shown window's save buffer with the cell the
// window covers. Cell access of a shown window never reaches its own buffer,
// so each stretch swaps saved cells with the ones beneath or above the window;
// a hidden window's cells are its buffer, and nothing changes.
void wn_swap(WINDOW *wn)
{
    if (!wn->shown)
        return;
    constexpr int stretch = 128;
    uint16_t covered[stretch];
    for (int r = 0; r < wn->height; r++) {
        for (int c = 0; c < wn->width; c += stretch) {
            int count = std::min(stretch, wn->width - c);
            uint16_t *saved = &wn->save[r * wn->width + c];
            ks_get_row(wn, r, c, count, covered);
            ks_put_row(wn, r, c, count, saved);
            std::copy_n(covered, count, saved);
        }
    }
}
