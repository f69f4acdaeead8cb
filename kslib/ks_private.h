// What the library's modules share and programs do not see.
#pragma once

#include "kslib.h"

#include <dos.h>

#include <algorithm>
#include <cstdlib>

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

// ---- The coverage map -------------------------------------------------------
//
// Which shown windows lie over each screen row, oldest first, so that finding
// where a window's cell lives looks at the few windows over its row instead
// of walking every newer window. Only showing and hiding change which shown
// window covers a cell, so wn_dsply and wn_hide keep the map; every row they
// touch is filled again from the window list, which stays the one record of
// the stacking order. Rows the map does not hold (above the screen, below its
// 50th row, or over more windows than a row has room for), and every row when
// the map could not be allocated, are answered from the list itself.

// A shown window's stretch of one screen row.
struct KsSpan {
    WINDOW *wn;
    uint16_t *cells; // the window's save-buffer cell at screen column left on this row
    int left;        // the first screen column it covers
    int right;       // the column just past its last one
};

inline constexpr int ks_cover_rows = 50;  // the most rows a PC text screen has
inline constexpr int ks_cover_depth = 32; // shown windows one row of the map holds

struct KsCoverRow {
    int count;     // spans in use, the oldest window's first
    bool overflow; // more shown windows lie over the row than it holds
    KsSpan spans[ks_cover_depth];
};

struct KsCoverMap {
    KsCoverRow *rows; // ks_cover_rows rows; null until a window is first shown, or when memory ran out
    bool stale;       // to be filled again from the whole list before it is used
    WINDOW *tail;     // the newest window as the library last left the list
};

inline KsCoverMap ks_cover = {NULL, true, NULL};

// Window p's span on screen row y, which it lies over.
inline KsSpan ks_span_of(WINDOW *p, int y)
{
    return {p, &p->save[long(y - p->row) * p->width], p->col, p->col + p->width};
}

// Whether the map tells how the listed windows lie now. A program that takes
// windows out of the list or starts it afresh leaves it ending elsewhere than
// the library left it, and the map may then name windows that are gone.
inline bool ks_cover_in_step(void)
{
    return ks_cover.rows && !ks_cover.stale && ks_cover.tail == listtail;
}

// Fill map rows [first, last) again from the window list: the spans of its
// shown windows, oldest first.
inline void ks_cover_fill(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, ks_cover_rows);
    for (int y = first; y < last; y++) {
        ks_cover.rows[y].count = 0;
        ks_cover.rows[y].overflow = false;
    }
    for (WINDOW *p = listhead; p; p = p->next) {
        if (!p->shown || p->width <= 0)
            continue;
        int bottom = std::min(last, p->row + p->height);
        for (int y = std::max(first, int(p->row)); y < bottom; y++) {
            KsCoverRow &row = ks_cover.rows[y];
            if (row.count < ks_cover_depth)
                row.spans[row.count++] = ks_span_of(p, y);
            else
                row.overflow = true;
        }
    }
}

// Fill the whole map from the list, allocating it on first need. Without
// memory for it the list answers every search, and the next show or hide
// tries again.
inline void ks_cover_renew(void)
{
    if (!ks_cover.rows) {
        ks_cover.rows = static_cast<KsCoverRow *>(std::malloc(ks_cover_rows * sizeof(KsCoverRow)));
        if (!ks_cover.rows)
            return;
    }
    ks_cover_fill(0, ks_cover_rows);
    ks_cover.stale = false;
    ks_cover.tail = listtail;
}

// wn_make has added a window at the newest end of the list, which ended at
// `before`. When that is not where the library last left it, the list has
// been rewritten by the program in between.
inline void ks_cover_added(WINDOW *before, WINDOW *wn)
{
    if (before != ks_cover.tail)
        ks_cover.stale = true;
    ks_cover.tail = wn;
}

// The window has just been shown: the rows it lies over now hold it.
inline void ks_cover_shown(WINDOW *wn)
{
    if (ks_cover_in_step())
        ks_cover_fill(wn->row, wn->row + wn->height);
    else
        ks_cover_renew();
}

// The window has just been hidden: the rows that held it are filled again.
// They are found in the map, not from the window's fields, so that a window
// moved by its fields while shown leaves nothing behind.
inline void ks_cover_hidden(WINDOW *wn)
{
    if (!ks_cover_in_step()) {
        ks_cover_renew();
        return;
    }
    int first = wn->row, last = wn->row + wn->height;
    for (int y = 0; y < ks_cover_rows; y++) {
        const KsCoverRow &row = ks_cover.rows[y];
        for (int i = 0; i < row.count; i++)
            if (row.spans[i].wn == wn) {
                first = std::min(first, y);
                last = std::max(last, y + 1);
            }
    }
    ks_cover_fill(first, last);
}

// ---- Runs of a window's cells ------------------------------------------------
//
// A run is a stretch of one window row whose cells all live in one place at
// the moment: consecutive cells of one save buffer, consecutive cells of one
// screen row, or off the screen (written nowhere, read as blanks). Each run
// holds exactly the cells that wn_addr names one by one (wn_addr asks for a
// run of one cell), so the window calls move whole runs where wn_char and
// wn_getch move single cells.

struct KsRun {
    uint16_t *saved;  // the first cell in a save buffer, or null
    bool on_screen;   // when not saved: in the video buffer at offset, or nowhere
    uint16_t offset;  // the first cell's offset in the video buffer
    int count;        // cells in the run, at least 1
};

// The cell that positions outside every buffer read as.
inline constexpr uint16_t ks_nowhere_cell = 0x0720;

// Among the spans of newer shown windows over one row, nearest window first
// as next() gives them: the one that covers column x, or none (a null wn).
// end, the end of the run from x, is cut where a nearer window begins or
// where the covering one ends.
template <class NextSpan>
inline KsSpan ks_nearest_cover(NextSpan next, int x, int &end)
{
    for (KsSpan s; next(s);) {
        if (s.left <= x && x < s.right) {
            end = std::min(end, s.right);
            return s;
        }
        if (x < s.left && s.left < end)
            end = s.left;
    }
    return {NULL, NULL, 0, 0};
}

// The nearest newer shown window over screen position (y, x) of shown window
// wn, with end cut as ks_nearest_cover does: from the map's row when it holds
// wn there, else from the windows after wn in the list.
inline KsSpan ks_cover_over(WINDOW *wn, int y, int x, int &end)
{
    if (y >= 0 && y < ks_cover_rows && ks_cover_in_step() && !ks_cover.rows[y].overflow) {
        const KsCoverRow &row = ks_cover.rows[y];
        int i = row.count;
        while (i > 0 && row.spans[i - 1].wn != wn)
            i--;
        if (i > 0) {
            auto next_in_row = [&](KsSpan &s) {
                if (i == row.count)
                    return false;
                s = row.spans[i++];
                return true;
            };
            return ks_nearest_cover(next_in_row, x, end);
        }
    }
    WINDOW *p = wn->next;
    auto next_in_list = [&](KsSpan &s) {
        for (; p; p = p->next)
            if (p->shown && p->width > 0 && p->row <= y && y < p->row + p->height) {
                s = ks_span_of(p, y);
                p = p->next;
                return true;
            }
        return false;
    };
    return ks_nearest_cover(next_in_list, x, end);
}

// The run from window position (row, col) on, at most count cells (count >= 1).
// A hidden window's cells are its save buffer, row after row; a shown window's
// cell lives with the nearest newer shown window that covers it, else on the
// screen. The run ends where that would change: at the edge of the covering
// window, where a nearer newer window begins, or at the screen's edge.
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
    if (wn->next) {
        KsSpan over = ks_cover_over(wn, y, x, end);
        if (over.wn)
            return {over.cells + (x - over.left), false, 0, end - x};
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
