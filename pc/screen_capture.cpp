#include "screen_capture.h"
#include "bios_data.h"
#include "video_bios.h"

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

ScreenImage capture_screen_image(const Memory &memory)
{
    ScreenImage image;
    for (int row = 0; row < screen_rows; row++)
        for (int col = 0; col < screen_cols; col++)
            image.cells[row * screen_cols + col] = memory.read_word(screen_cell_address(memory, row, col));
    BiosCursor cursor = bios_cursor(memory);
    image.cursor_row = static_cast<uint8_t>(cursor.row);
    image.cursor_col = static_cast<uint8_t>(cursor.col);
    image.cursor_start = static_cast<uint8_t>(cursor.start);
    image.cursor_end = static_cast<uint8_t>(cursor.end);
    image.mode = memory.read_byte(bda::video_mode) == 7 ? 7 : 3;
    return image;
}

std::string screen_dump(const Memory &memory)
{
    return format_screen_dump(capture_screen_image(memory));
}

void load_screen(Memory &memory, const ScreenImage &image)
{
    for (int row = 0; row < screen_rows; row++)
        for (int col = 0; col < screen_cols; col++)
            memory.write_word(screen_cell_address(memory, row, col), image.cells[row * screen_cols + col]);
    memory.write_word(bda::cursor_position, static_cast<uint16_t>(image.cursor_row << 8 | image.cursor_col));
    memory.write_word(bda::cursor_shape, static_cast<uint16_t>(image.cursor_start << 8 | image.cursor_end));
}

} // namespace pc
