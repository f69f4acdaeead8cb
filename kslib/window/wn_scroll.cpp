#include "../ks_private.h"

KS_MODULE("wn_scroll.cpp");

// One BIOS call moves the text of a window that lies on top of everything and
// is on the screen: its cells are all in the video buffer.
static void scroll_by_bios(WINDOW *wn, int16_t direction)
{
    union REGS in = {}, out = {};
    in.h.ah = direction == 200 ? 0x06 : 0x07;
    in.h.al = 1;
    in.h.bh = static_cast<uint8_t>(wn->clr->txt_att);
    in.h.ch = static_cast<uint8_t>(wn->row + 1);
    in.h.cl = static_cast<uint8_t>(wn->col + wn->margin);
    in.h.dh = static_cast<uint8_t>(wn->row + wn->height - 2);
    in.h.dl = static_cast<uint8_t>(wn->col + wn->width - 2 * wn->margin);
    int86(0x10, &in, &out);
}

static void move_cell(WINDOW *wn, int from_row, int to_row, int col)
{
    uint16_t cell = wn_getch(wn, static_cast<int16_t>(from_row), static_cast<int16_t>(col));
    wn_char(wn, static_cast<int16_t>(to_row), static_cast<int16_t>(col), static_cast<int16_t>(cell >> 8),
            static_cast<int16_t>(cell & 0xFF));
}

static void blank_row(WINDOW *wn, int row)
{
    for (int c = 1; c <= wn->width - 2; c++)
        wn_char(wn, static_cast<int16_t>(row), static_cast<int16_t>(c), wn->clr->txt_att, ' ');
}

// Move the window's text one line up (direction 200) or down (anything else),
// bringing a blank line in. Cell by cell through the window's cells, so that
// windows below others and hidden windows keep their contents in place.
void wn_scroll(WINDOW *wn, int16_t direction)
{
    if (!wn_check(&wn))
        return;
    // Fewer than 3 rows leave no interior line to move.
    if (wn->height < 3)
        return;
    if (wn->next == NULL && wn->height > 3 && wn->shown) {
        scroll_by_bios(wn, direction);
        return;
    }
    if (direction == 200) {
        for (int r = 2; r <= wn->height - 2; r++)
            for (int c = wn->margin; c <= wn->width - wn->margin - 2; c++)
                move_cell(wn, r, r - 1, c);
        blank_row(wn, wn->height - 2);
    } else {
        for (int r = wn->height - 3; r >= 1; r--)
            for (int c = 1; c <= wn->width - 2; c++)
                move_cell(wn, r, r + 1, c);
        blank_row(wn, 1);
    }
}
