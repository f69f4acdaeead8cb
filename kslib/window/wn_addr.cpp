#include "../ks_private.h"

KS_MODULE("wn_addr.cpp");

// Where cells go that lie outside every buffer: writes there are dropped and
// reads give a blank, so a stray position never reaches other memory.
static uint16_t *nowhere(void)
{
    static uint16_t cell;
    cell = ks_nowhere_cell;
    return &cell;
}

// Where a window's cell at (row, col) lives now: in its own save buffer while
// it is hidden; in the save buffer of the nearest newer shown window that
// covers it; otherwise on the screen, which is given as null. The search is
// the one the window calls make for whole runs, here for a run of one cell.
uint16_t *wn_addr(WINDOW *wn, int16_t row, int16_t col)
{
    KsRun run = ks_run(wn, row, col, 1);
    if (run.saved)
        return run.saved;
    return run.on_screen ? NULL : nowhere();
}
