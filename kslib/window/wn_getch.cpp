#include "../ks_private.h"

KS_MODULE("wn_getch.cpp");

// The window's cell at (row, col), attribute in the high byte, wherever it lives now.
uint16_t wn_getch(WINDOW *wn, int16_t row, int16_t col)
{
    uint16_t *saved = wn_addr(wn, row, col);
    if (saved)
        return *saved;
    int offset = 2 * ((wn->row + row) * NUM_COLS + (wn->col + col));
    return peek(_v_start, static_cast<uint16_t>(offset));
}
