#include "../ks_private.h"

KS_MODULE("gotorc.cpp");

// Move the hardware cursor of a display page to a screen row and column.
// Refuses only positions strictly beyond the screen's size: -3 when both are,
// -1 for the row, -2 for the column. The last row and column plus one, and
// negative positions, reach the BIOS as their low byte.
int16_t gotorc(int16_t row, int16_t col, int16_t page)
{
    if (row > NUM_ROWS && col > NUM_COLS)
        return -3;
    if (row > NUM_ROWS)
        return -1;
    if (col > NUM_COLS)
        return -2;
    union REGS in = {}, out = {};
    in.h.ah = 0x02;
    in.h.bh = static_cast<uint8_t>(page);
    in.h.dh = static_cast<uint8_t>(row);
    in.h.dl = static_cast<uint8_t>(col);
    int86(0x10, &in, &out);
    return 0;
}
