#include "../ks_private.h"

KS_MODULE("wn_swap.cpp");

// Exchange every cell of a shown window's save buffer with the cell the
// window covers. Cell access of a shown window never reaches its own buffer,
// so each step swaps one saved cell with the one beneath or above the window.
void wn_swap(WINDOW *wn)
{
    uint16_t *saved = wn->save;
    for (int16_t r = 0; r < wn->height; r++) {
        for (int16_t c = 0; c < wn->width; c++) {
            uint16_t old = *saved;
            *saved++ = wn_getch(wn, r, c);
            wn_char(wn, r, c, static_cast<int16_t>(old >> 8), static_cast<int16_t>(old & 0xFF));
        }
    }
}
