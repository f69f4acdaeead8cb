#include "../ks_private.h"

KS_MODULE("wn_addr.cpp");

// Where cells go that lie outside every buffer: writes there are dropped and
// reads give a blank, so a stray position never reaches other memory.
static uint16_t *nowhere(void)
{
    static uint16_t cell;
    cell = 0x0720;
    return &cell;
}

// The save-buffer cell of window position (row, col), as the buffer is laid
// out: a column past the right edge falls into the next row.
static uint16_t *save_cell(WINDOW *wn, int row, int col)
{
    long index = long(row) * wn->width + col;
    long cells = wn->width > 0 && wn->height > 0 ? long(wn->width) * wn->height : 0;
    return index >= 0 && index < cells ? &wn->save[index] : nowhere();
}

// Where a window's cell at (row, col) lives now: in its own save buffer while
// it is hidden; in the save buffer of the nearest newer shown window that
// covers it; otherwise on the screen, which is given as null.
uint16_t *wn_addr(WINDOW *wn, int16_t row, int16_t col)
{
    if (!wn->shown)
        return save_cell(wn, row, col);
    int y = wn->row + row;
    int x = wn->col + col;
    for (WINDOW *p = wn->next; p; p = p->next) {
        if (!p->shown)
            continue;
        if (p->col <= x && x <= p->col + p->width - 1 && p->row <= y && y <= p->row + p->height - 1)
            return save_cell(p, y - p->row, x - p->col);
    }
    if (y < 0 || y >= NUM_ROWS || x < 0 || x >= NUM_COLS)
        return nowhere();
    return NULL;
}
