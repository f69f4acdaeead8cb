#include "../ks_private.h"

KS_MODULE("wn_pchar.cpp");

// Whether text may be written at cursor column col of the output line: the
// line lies in the interior and the column in the text area between the margins.
static bool in_text_area(const WINDOW *wn, int col)
{
    return wn->line >= 0 && wn->line <= wn->height - 3 && col >= wn->margin &&
           col <= wn->width - wn->margin - 3;
}

// A tab writes blanks up to the next column that is a multiple of 4, and at
// least one step; it stops early at the right margin.
static void tab(WINDOW *wn)
{
    WN_CURSOR *csr = wn->csr;
    do {
        if (in_text_area(wn, csr->col))
            wn_char(wn, static_cast<int16_t>(wn->line + 1), static_cast<int16_t>(csr->col + 1), wn->clr->txt_att, ' ');
        csr->col++;
    } while (csr->col % 4 != 0 && wn->margin + csr->col < wn->width - wn->margin);
}

// A line feed goes to the margin of the next line, scrolling the text up on
// the last line. It writes no cell.
static void line_feed(WINDOW *wn)
{
    if (wn->line == wn->height - 3)
        wn_scroll(wn, 200);
    else if (wn->line < wn->height - 3)
        wn->line++;
    wn->csr->col = wn->margin;
}

// Write one character at the text cursor and advance it: 9 is a tab, 10 a line
// feed, anything else the character in its low byte. Text does not wrap: what
// goes past the right margin is dropped until the next line feed.
void wn_pchar(WINDOW *wn, int16_t ch)
{
    if (!wn_check(&wn))
        return;
    if (ch == 9) {
        tab(wn);
        return;
    }
    if (ch == 10) {
        line_feed(wn);
        return;
    }
    WN_CURSOR *csr = wn->csr;
    if (csr->col < wn->margin)
        csr->col = wn->margin;
    if (csr->col + 1 < wn->width - wn->margin - 1) {
        if (in_text_area(wn, csr->col))
            wn_char(wn, static_cast<int16_t>(wn->line + 1), static_cast<int16_t>(csr->col + 1), wn->clr->txt_att, ch);
        csr->col++;
    }
}
