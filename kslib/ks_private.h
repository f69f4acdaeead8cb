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
// window covers a cell, so wn_dsply and wn_hide keep the map, and wn_make,
// which changes which window is the newest. The newest window is not kept in
// the rows: a search looks at it last, after the row, so showing and hiding
// it (a pop-up over everything) costs the map nothing. Rows the map does not
// hold (above the screen, below its 50th row, or under more shown windows
// than a row has room for), and every row when the map could not be
// allocated or the program has rewritten the list, are answered from the
// list itself.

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
    bool stale;       // not to be used until filled again from the whole list
    WINDOW *tail;     // the newest window as the library last left the list; never in the rows
};

inline KsCoverMap ks_cover = {NULL, true, NULL};

// Window p's span on screen row y, which it lies over.
inline KsSpan ks_span_of(WINDOW *p, int y)
{
    return {p, &p->save[long(y - p->row) * p->width], p->col, p->col + p->width};
}

// Whether the window is shown and lies over screen row y.
inline bool ks_shown_over_row(const WINDOW *p, int y)
{
    return p->shown && p->width > 0 && p->row <= y && y < p->row + p->height;
}

// Whether the map tells how the listed windows lie now. A program that takes
// windows out of the list or starts it afresh leaves it ending elsewhere than
// the library left it, and the map may then name windows that are gone.
inline bool ks_cover_in_step(void)
{
    return ks_cover.rows && !ks_cover.stale && ks_cover.tail == listtail;
}

// Add window p's span to map rows [first, last) that it lies over, after the
// spans already there. A full row keeps what it has and is answered from the
// list from then on.
inline void ks_cover_push(WINDOW *p, int first, int last)
{
    if (p->width <= 0)
        return;
    last = std::min({last, ks_cover_rows, p->row + p->height});
    for (int y = std::max({first, 0, int(p->row)}); y < last; y++) {
        KsCoverRow &row = ks_cover.rows[y];
        if (row.count < ks_cover_depth)
            row.spans[row.count++] = ks_span_of(p, y);
        else
            row.overflow = true;
    }
}

// Fill map rows [first, last) again from the window list: the spans of its
// shown windows but the newest, oldest first.
inline void ks_cover_fill(int first, int last)
{
    for (int y = std::max(first, 0); y < std::min(last, ks_cover_rows); y++) {
        ks_cover.rows[y].count = 0;
        ks_cover.rows[y].overflow = false;
    }
    for (WINDOW *p = listhead; p; p = p->next)
        if (p->shown && p != ks_cover.tail)
            ks_cover_push(p, first, last);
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
    ks_cover.tail = listtail;
    ks_cover_fill(0, ks_cover_rows);
    ks_cover.stale = false;
}

// wn_make has added a window at the newest end of the list, which ended at
// `before`. The window that was the newest goes into the rows, newest there.
// When the list did not end where the library last left it, the program has
// rewritten it in between: the list answers every search until the next show
// or hide fills the map again.
inline void ks_cover_added(WINDOW *before, WINDOW *wn)
{
    if (before != ks_cover.tail)
        ks_cover.stale = true;
    else if (before && before->shown && ks_cover.rows && !ks_cover.stale)
        ks_cover_push(before, 0, ks_cover_rows);
    ks_cover.tail = wn;
}

// The window has just been shown. Any but the newest goes into the rows it
// lies over, in its place among the others: they are filled again from the
// list.
inline void ks_cover_shown(WINDOW *wn)
{
    if (!ks_cover_in_step())
        ks_cover_renew();
    else if (wn != listtail)
        ks_cover_fill(wn->row, wn->row + wn->height);
}

// Whether map row y holds a span of the window.
inline bool ks_cover_row_holds(int y, const WINDOW *wn)
{
    if (y < 0 || y >= ks_cover_rows)
        return false;
    const KsCoverRow &row = ks_cover.rows[y];
    for (int i = 0; i < row.count; i++)
        if (row.spans[i].wn == wn)
            return true;
    return false;
}

// Whether the rows that hold the shown window's span are just the rows its
// fields give: it has not been moved up or down, or made taller or shorter,
// by its fields since it was shown. Those rows are one stretch, so its first
// row in the map and the rows just above and below it tell; a full row, which
// may not have taken the span, is taken to hold it.
inline bool ks_cover_holds_in_place(WINDOW *wn)
{
    int top = wn->row, bottom = wn->row + wn->height;
    auto may_hold = [wn](int y) {
        return ks_cover_row_holds(y, wn) || (y >= 0 && y < ks_cover_rows && ks_cover.rows[y].overflow);
    };
    int first = std::max(top, 0);
    return first < std::min(bottom, ks_cover_rows) && ks_cover_row_holds(first, wn) && !may_hold(top - 1) &&
           !may_hold(bottom);
}

// The window has just been hidden: its span leaves every row that holds it.
// Those are the rows its fields give, unless it was moved while shown: then
// every row is searched, so that it leaves nothing behind. A full row is
// filled again from the list, since it may not have held the window at all.
inline void ks_cover_hidden(WINDOW *wn)
{
    if (!ks_cover_in_step()) {
        ks_cover_renew();
        return;
    }
    if (wn == listtail)
        return;
    int first = 0, last = ks_cover_rows;
    if (ks_cover_holds_in_place(wn)) {
        first = std::max(0, int(wn->row));
        last = std::min(ks_cover_rows, wn->row + wn->height);
    }
    for (int y = first; y < last; y++) {
        KsCoverRow &row = ks_cover.rows[y];
        if (row.overflow) {
            ks_cover_fill(y, y + 1);
            continue;
        }
        int kept = 0;
        for (int i = 0; i < row.count; i++)
            if (row.spans[i].wn != wn)
                row.spans[kept++] = row.spans[i];
        row.count = kept;
    }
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

// The run from screen position (y, x) up to end where no newer shown window
// covers it: on the screen, or nowhere where it is off the screen.
inline KsRun ks_screen_run(int y, int x, int end)
{
    if (y < 0 || y >= NUM_ROWS || x >= NUM_COLS)
        return {NULL, false, 0, end - x};
    if (x < 0)
        return {NULL, false, 0, std::min(end, 0) - x};
    return {NULL, true, static_cast<uint16_t>(2 * (y * NUM_COLS + x)), std::min<int>(end, NUM_COLS) - x};
}

// The search itself. The run of a shown window from screen position (y, x)
// up to end, given by next() the spans over row y of the newer shown windows,
// nearest window first: in the first that covers x, up to its edge; else on
// the screen. Either way it ends where a nearer window begins.
template <class NextSpan>
inline KsRun ks_run_among(NextSpan next, int y, int x, int end)
{
    for (KsSpan s; next(s);) {
        if (s.left <= x && x < s.right)
            return {s.cells + (x - s.left), false, 0, std::min(end, s.right) - x};
        if (x < s.left && s.left < end)
            end = s.left;
    }
    return ks_screen_run(y, x, end);
}

// The spans over screen row y of the shown windows of the list from p on.
inline auto ks_list_spans(WINDOW *p, int y)
{
    return [p, y](KsSpan &s) mutable {
        for (; p; p = p->next)
            if (ks_shown_over_row(p, y)) {
                s = ks_span_of(p, y);
                p = p->next;
                return true;
            }
        return false;
    };
}

// The run of shown window wn from screen position (y, x) up to end, under
// two or more newer windows. The windows over the row come from the map's
// row when it holds wn, with the newest window after them; else from the
// list after wn. Not inlined, so that the accesses that need no map pay
// nothing for it.
[[gnu::noinline]] inline KsRun ks_run_under_newer(WINDOW *wn, int y, int x, int end)
{
    if (y >= 0 && y < ks_cover_rows && ks_cover_in_step() && !ks_cover.rows[y].overflow) {
        const KsCoverRow &row = ks_cover.rows[y];
        int i = row.count;
        while (i > 0 && row.spans[i - 1].wn != wn)
            i--;
        if (i > 0) {
            WINDOW *newest = ks_cover.tail;
            bool newest_left = ks_shown_over_row(newest, y);
            auto next_in_row = [&](KsSpan &s) {
                if (i < row.count) {
                    s = row.spans[i++];
                    return true;
                }
                if (!newest_left)
                    return false;
                s = ks_span_of(newest, y);
                newest_left = false;
                return true;
            };
            return ks_run_among(next_in_row, y, x, end);
        }
    }
    return ks_run_among(ks_list_spans(wn->next, y), y, x, end);
}

// The run from window position (row, col) on, at most count cells (count >= 1).
// A hidden window's cells are its save buffer, row after row; a shown window's
// cell lives with the nearest newer shown window that covers it, else on the
// screen. The run ends where that would change: at the edge of the covering
// window, where a nearer newer window begins, or at the screen's edge. A
// window with no newer window, or one, needs no map. Always inlined: for a
// single cell a call costs as much as the rest.
[[gnu::always_inline]] inline KsRun ks_run(WINDOW *wn, int row, int col, int count)
{
    if (!wn->shown) {
        long cells = wn->width > 0 && wn->height > 0 ? long(wn->width) * wn->height : 0;
        long index = long(row) * wn->width + col;
        if (index >= 0 && index < cells)
            return {&wn->save[index], false, 0, int(std::min<long>(count, cells - index))};
        return {NULL, false, 0, index < 0 ? int(std::min<long>(count, -index)) : count};
    }
    int y = wn->row + row, x = wn->col + col;
    if (!wn->next) [[likely]]
        return ks_screen_run(y, x, x + count);
    if (!wn->next->next)
        return ks_run_among(ks_list_spans(wn->next, y), y, x, x + count);
    return ks_run_under_newer(wn, y, x, x + count);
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
