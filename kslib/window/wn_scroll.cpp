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

// Move count cells of window row from_row, from column col on, to row to_row,
// a stretch at a time.
static void move_row(WINDOW *wn, int from_row, int to_row, int col, int count)
{
    constexpr int stretch = 128;
    uint16_t cells[stretch];
    for (; count > 0; col += stretch, count -= stretch) {
        int n = std::min(stretch, count);
        ks_get_row(wn, from_row, col, n, cells);
        ks_put_row(wn, to_row, col, n, cells);
    }
}

// Move the window's text one line up (direction 200) or down (anything else),
// bringing a blank line in. Row by row through the window's cells, so that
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
    uint16_t blank = static_cast<uint16_t>((wn->clr->txt_att & 0xFF) << 8 | ' ');
    if (direction == 200) {
        for (int r = 2; r <= wn->height - 2; r++)
            move_row(wn, r, r - 1, wn->margin, wn->width - 2 * wn->margin - 1);
        ks_fill_row(wn, wn->height - 2, 1, wn->width - 2, blank);
    } else {
        for (int r = wn->height - 3; r >= 1; r--)
            move_row(wn, r, r + 1, 1, wn->width - 2);
        ks_fill_row(wn, 1, 1, wn->width - 2, blank);
    }
}
