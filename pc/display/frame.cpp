/*
 * Derives how the hardware cursor looks from the BIOS cursor shape. cursor_look sorts it into
 * hidden, normal or block for a cell of a given height, while vga_cursor_lines gives its exact
 * scan lines in a 16-line cell.
 */
#include "display/frame.h"

#include <algorithm>

namespace pc {

CursorLook cursor_look(const BiosCursor &cursor, int cell_lines)
{
    if (cursor.row >= screen_rows || cursor.col >= screen_cols)
        return CursorLook::hidden;
    int start = cursor.start & 0x1F, end = cursor.end & 0x1F;
    if ((cursor.start & 0x20) || start >= 0x10 || start >= cell_lines || start > end)
        return CursorLook::hidden;
    // In a 16-line cell, start 0 and end 15 cover 16 lines, and 32 >= 16 makes a block; start 6
    // and end 7 cover 2 lines, a normal cursor.
    return 2 * (end - start + 1) >= cell_lines ? CursorLook::block : CursorLook::normal;
}

std::optional<ScanLines> vga_cursor_lines(const BiosCursor &cursor)
{
    constexpr int cell_lines = 16;
    if (cursor.start & 0x20 || cursor.row < 0 || cursor.row >= screen_rows || cursor.col < 0 ||
        cursor.col >= screen_cols)
        return std::nullopt;
    int first = cursor.start & 0x1F, last = cursor.end & 0x1F;
    if (last < 8) {
        first = last == first + 1 ? (last + 1) * 2 - 2 : (first + 1) * 2 - 1;
        last = (last + 1) * 2 - 1;
    }
    last = std::min(last, cell_lines - 1);
    if (first > last)
        return std::nullopt;
    return ScanLines{first, last};
}

} // namespace pc
