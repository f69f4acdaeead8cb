/*
 * Copies the text screen between the machine's memory and a Screen: cells through
 * screen_cell_address, the cursor through bios_cursor and the BIOS data area, the mode through its
 * byte there. The mouse overload draws the pointer into the copy, while screen_dump formats the
 * copy without it. load_screen writes cells and cursor back but never the mode.
 */
#include "screen_capture.h"
#include "bios_data.h"
#include "screen_dump.h"
#include "video_bios.h"

#include <algorithm>

namespace pc {

namespace {

// The hardware text pointer, which the library never asks for, shows as its
// cell with foreground and background exchanged.
uint16_t reversed_cell(uint16_t cell)
{
    uint16_t attribute = cell >> 8;
    // Bits 7 and 3 stay and the two colour nibbles swap: 0x1F becomes 0x79.
    attribute = static_cast<uint16_t>((attribute & 0x88) | (attribute & 0x07) << 4 | (attribute & 0x70) >> 4);
    return static_cast<uint16_t>(attribute << 8 | (cell & 0xFF));
}

// The driver's pointer drawn over its cell of the screen.
void draw_pointer(Screen &screen, const MouseDriver &mouse)
{
    // Clamped so a driver position off the screen still lands on a cell of the buffer.
    int row = std::clamp(mouse.pointer_row(), 0, screen_rows - 1);
    int col = std::clamp(mouse.pointer_col(), 0, screen_cols - 1);
    uint16_t &cell = screen.cells[row * screen_cols + col];
    cell = mouse.hardware_pointer() ? reversed_cell(cell) : pointer_cell(cell, mouse.screen_mask(), mouse.cursor_mask());
}

} // namespace

Screen capture_screen(const Memory &memory)
{
    Screen screen;
    for (int row = 0; row < screen_rows; row++)
        for (int col = 0; col < screen_cols; col++)
            screen.cells[row * screen_cols + col] = memory.read_word(screen_cell_address(memory, row, col));
    screen.cursor = bios_cursor(memory);
    // Any mode but 7 is recorded as 3.
    screen.mode = memory.read_byte(bda::video_mode) == monochrome_mode ? monochrome_mode : colour_mode;
    return screen;
}

Screen capture_screen(const Memory &memory, const MouseDriver &mouse)
{
    Screen screen = capture_screen(memory);
    if (mouse.pointer_visible())
        draw_pointer(screen, mouse);
    return screen;
}

std::string screen_dump(const Memory &memory)
{
    return format_screen_dump(capture_screen(memory));
}

void load_screen(Memory &memory, const Screen &screen)
{
    for (int row = 0; row < screen_rows; row++)
        for (int col = 0; col < screen_cols; col++)
            memory.write_word(screen_cell_address(memory, row, col), screen.cell(row, col));
    const BiosCursor &cursor = screen.cursor;
    // Row in the high byte, column in the low.
    memory.write_word(bda::cursor_position, static_cast<uint16_t>(cursor.row << 8 | cursor.col));
    memory.write_word(bda::cursor_shape, static_cast<uint16_t>(cursor.start << 8 | cursor.end));
}

} // namespace pc
