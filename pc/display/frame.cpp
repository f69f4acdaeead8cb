#include "display/frame.h"
#include "bios_data.h"

#include <algorithm>

namespace pc {

namespace {

// The hardware text pointer, which the library never asks for, shows as its
// cell with foreground and background exchanged.
uint16_t reversed_cell(uint16_t cell)
{
    uint16_t attribute = cell >> 8;
    attribute = static_cast<uint16_t>((attribute & 0x88) | (attribute & 0x07) << 4 | (attribute & 0x70) >> 4);
    return static_cast<uint16_t>(attribute << 8 | (cell & 0xFF));
}

// The driver's pointer drawn over its cell of the frame.
void draw_pointer(Frame &frame, const MouseDriver &mouse)
{
    int row = std::clamp(mouse.pointer_row(), 0, screen_rows - 1);
    int col = std::clamp(mouse.pointer_col(), 0, screen_cols - 1);
    uint16_t &cell = frame.cells[row * screen_cols + col];
    cell = mouse.hardware_pointer() ? reversed_cell(cell) : pointer_cell(cell, mouse.screen_mask(), mouse.cursor_mask());
}

} // namespace

CursorLook cursor_look(const BiosCursor &cursor, int cell_lines)
{
    if (cursor.row >= screen_rows || cursor.col >= screen_cols)
        return CursorLook::hidden;
    int start = cursor.start & 0x1F, end = cursor.end & 0x1F;
    if ((cursor.start & 0x20) || start >= 0x10 || start >= cell_lines || start > end)
        return CursorLook::hidden;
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

Frame capture_frame(const Memory &memory, const MouseDriver &mouse)
{
    Frame frame;
    for (int row = 0; row < screen_rows; row++)
        for (int col = 0; col < screen_cols; col++)
            frame.cells[row * screen_cols + col] = memory.read_word(screen_cell_address(memory, row, col));
    frame.monochrome = memory.read_byte(bda::video_mode) == 7;
    BiosCursor cursor = bios_cursor(memory);
    frame.cursor = cursor_look(cursor, memory.read_word(bda::char_height));
    // A hidden cursor's position shows nothing, so moving it needs no redraw.
    if (frame.cursor != CursorLook::hidden) {
        frame.cursor_row = cursor.row;
        frame.cursor_col = cursor.col;
    }
    if (mouse.pointer_visible())
        draw_pointer(frame, mouse);
    return frame;
}

} // namespace pc
