// What the library's modules share and programs do not see.
#pragma once

#include "kslib.h"

#include <dos.h>

#include <algorithm>

// The ownership notice that every module's identification string ends with.
#define KS_NOTICE "(c) Copyright 2026 Kestova Software, All Rights Reserved"

// The module identification string: "@KS", the module's source file name and
// the notice. Nothing reads it; it is kept through compiling and linking so
// that a program shows which library modules it holds.
#define KS_MODULE(file) [[gnu::used]] static const char ks_module_id[] = "@KS " file "  " KS_NOTICE

// Item number n of a menu, counting from 1: the first item for n of 1 or
// less, null past the last.
inline ITEM *ks_item_at(MENU *menu, int16_t n)
{
    ITEM *item = menu->items;
    for (int16_t i = 1; i < n && item; i++)
        item = item->next;
    return item;
}

// ---- Runs of a window's cells ------------------------------------------------
//
// A run is a stretch of one window row whose cells all live in one place at
// the moment: consecutive cells of one save buffer, consecutive cells of one
// screen row, or off the screen (written nowhere, read as blanks). Each run
// holds exactly the cells that wn_addr would name one by one, so the window
// calls move whole runs where wn_char and wn_getch would move single cells.

struct KsRun {
    uint16_t *saved;  // the first cell in a save buffer, or null
    bool on_screen;   // when not saved: in the video buffer at offset, or nowhere
    uint16_t offset;  // the first cell's offset in the video buffer
    int count;        // cells in the run, at least 1
};

// The cell that positions outside every buffer read as.
inline constexpr uint16_t ks_nowhere_cell = 0x0720;

// The run from window position (row, col) on, at most count cells (count >= 1).
// A hidden window's cells are its save buffer, row after row; a shown window's
// cell lives with the nearest newer shown window that covers it, else on the
// screen. The run ends where that would change: at the edge of the covering
// window, where an earlier-listed newer window begins, or at the screen's edge.
inline KsRun ks_run(WINDOW *wn, int row, int col, int count)
{
    if (!wn->shown) {
        long cells = wn->width > 0 && wn->height > 0 ? long(wn->width) * wn->height : 0;
        long index = long(row) * wn->width + col;
        if (index >= 0 && index < cells)
            return {&wn->save[index], false, 0, int(std::min<long>(count, cells - index))};
        return {NULL, false, 0, index < 0 ? int(std::min<long>(count, -index)) : count};
    }
    int y = wn->row + row, x = wn->col + col, end = x + count;
    for (WINDOW *p = wn->next; p; p = p->next) {
        if (!p->shown || y < p->row || y > p->row + p->height - 1)
            continue;
        int left = p->col, right = p->col + p->width;
        if (left <= x && x < right)
            return {&p->save[(y - p->row) * p->width + (x - left)], false, 0, std::min(end, right) - x};
        if (x < left && left < end)
            end = left;
    }
    if (y < 0 || y >= NUM_ROWS || x >= NUM_COLS)
        return {NULL, false, 0, end - x};
    if (x < 0)
        return {NULL, false, 0, std::min(end, 0) - x};
    return {NULL, true, static_cast<uint16_t>(2 * (y * NUM_COLS + x)), std::min<int>(end, NUM_COLS) - x};
}

// Write count cells of window row `row` from column col, all of them `cell`.
inline void ks_fill_row(WINDOW *wn, int row, int col, int count, uint16_t cell)
{
    while (count > 0) {
        KsRun run = ks_run(wn, row, col, count);
        if (run.saved)
            std::fill_n(run.saved, run.count, cell);
        else if (run.on_screen)
            pokefill(_v_start, run.offset, cell, static_cast<size_t>(run.count));
        col += run.count;
        count -= run.count;
    }
}

// Read count cells of window row `row` from column col into cells. A single
// cell is read as any other, through wn_getch.
inline void ks_get_row(WINDOW *wn, int row, int col, int count, uint16_t *cells)
{
    if (count == 1) {
        *cells = wn_getch(wn, static_cast<int16_t>(row), static_cast<int16_t>(col));
        return;
    }
    while (count > 0) {
        KsRun run = ks_run(wn, row, col, count);
        if (run.saved)
            std::copy_n(run.saved, run.count, cells);
        else if (run.on_screen)
            peekblock(_v_start, run.offset, cells, 2 * static_cast<size_t>(run.count));
        else
            std::fill_n(cells, run.count, ks_nowhere_cell);
        cells += run.count;
        col += run.count;
        count -= run.count;
    }
}

// Write count cells from cells to window row `row` from column col.
inline void ks_put_row(WINDOW *wn, int row, int col, int count, const uint16_t *cells)
{
    while (count > 0) {
        KsRun run = ks_run(wn, row, col, count);
        if (run.saved)
            std::copy_n(cells, run.count, run.saved);
        else if (run.on_screen)
            pokeblock(_v_start, run.offset, cells, 2 * static_cast<size_t>(run.count));
        cells += run.count;
        col += run.count;
        count -= run.count;
    }
}
