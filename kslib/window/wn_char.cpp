#include "../ks_private.h"

KS_MODULE("wn_char.cpp");

// Write the cell of the low bytes of att and ch at window position (row, col),
// wherever that cell lives now.
void wn_char(WINDOW *wn, int16_t row, int16_t col, int16_t att, int16_t ch)
{
    uint16_t cell = static_cast<uint16_t>((att & 0xFF) << 8 | (ch & 0xFF));
    uint16_t *saved = wn_addr(wn, row, col);
    if (saved) {
        *saved = cell;
        return;
    }
    int offset = 2 * ((wn->row + row) * NUM_COLS + (wn->col + col));
    poke(_v_start, static_cast<uint16_t>(offset), cell);
}
