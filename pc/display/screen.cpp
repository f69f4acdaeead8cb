/*
 * Applies vga_cursor_lines to a Screen's cursor and adds the mode's cell height. shown_cursor
 * hides a cursor whose start line lies below that cell, and block_cursor measures the scaled lines
 * against that height.
 */
#include "display/screen.h"

#include <algorithm>

namespace pc {

std::optional<ScanLines> vga_cursor_lines(const BiosCursor &cursor)
{
    if (cursor.start & 0x20 || cursor.row < 0 || cursor.row >= screen_rows || cursor.col < 0 ||
        cursor.col >= screen_cols)
        return std::nullopt;
    int first = cursor.start & 0x1F, last = cursor.end & 0x1F;
    if (last < 8) {
        // Start 6 and end 7: the end is start plus one, so first becomes 14 and last 15. Start 0
        // and end 7 give 1 to 15.
        first = last == first + 1 ? (last + 1) * 2 - 2 : (first + 1) * 2 - 1;
        last = (last + 1) * 2 - 1;
    }
    last = std::min(last, vga_cell_lines - 1);
    if (first > last)
        return std::nullopt;
    return ScanLines{first, last};
}

std::optional<ShownCursor> Screen::shown_cursor() const
{
    std::optional<ScanLines> lines = vga_cursor_lines(cursor);
    if (!lines || (cursor.start & 0x1F) >= cell_lines())
        return std::nullopt;
    return ShownCursor{cursor.row, cursor.col, *lines};
}

bool Screen::block_cursor() const
{
    std::optional<ShownCursor> shown = shown_cursor();
    return shown && shown->lines.block(cell_lines());
}

} // namespace pc
