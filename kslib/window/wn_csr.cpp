#include "../ks_private.h"

KS_MODULE("wn_csr.cpp");

// Place the text cursor at interior (row, col) and the hardware cursor on the
// same screen cell. A position whose cell is not inside the window changes nothing.
void wn_csr(WINDOW *wn, int16_t row, int16_t col)
{
    if (!wn_check(&wn))
        return;
    if (row + 1 >= wn->height || col + 1 >= wn->width)
        return;
    wn->csr->row = row;
    wn->csr->col = col;
    wn->line = row;
    gotorc(static_cast<int16_t>(wn->row + row + 1), static_cast<int16_t>(wn->col + col + 1), 0);
}
