#include "video_bios.h"
#include "bios_data.h"

#include <algorithm>

namespace pc {

namespace {

constexpr uint16_t blank_cell = 0x0720;

uint8_t current_mode(const Memory &memory)
{
    return memory.read_byte(bda::video_mode);
}

int columns(const Memory &memory)
{
    return memory.read_word(bda::screen_columns);
}

int rows(const Memory &memory)
{
    return memory.read_byte(bda::last_row) + 1;
}

// A row's cells lie at consecutive offsets of the video segment, so a part
// of it is one block, wherever the page starts.
void copy_row_part(Memory &memory, int from_row, int to_row, int left, int right)
{
    uint16_t cells[256]; // the right column is a byte (DL)
    size_t bytes = 2 * static_cast<size_t>(right - left + 1);
    memory.read_block(screen_cell_address(memory, from_row, left), cells, bytes);
    memory.write_block(screen_cell_address(memory, to_row, left), cells, bytes);
}

void blank_row_part(Memory &memory, int row, int left, int right, uint8_t attribute)
{
    uint16_t blank = static_cast<uint16_t>(attribute << 8 | ' ');
    memory.fill_words(screen_cell_address(memory, row, left), blank, static_cast<size_t>(right - left + 1));
}

// Functions 06h and 07h: move the rectangle's lines up or down by AL lines,
// bringing in blank lines in attribute BH; AL 0, or a count at least as tall as
// the rectangle, blanks it all. Corners beyond the screen are pulled back onto it.
void scroll(Memory &memory, REGS &r, bool up)
{
    int top = r.h.ch, left = r.h.cl;
    int bottom = std::min<int>(r.h.dh, rows(memory) - 1);
    int right = std::min<int>(r.h.dl, columns(memory) - 1);
    if (top > bottom || left > right)
        return;
    int height = bottom - top + 1;
    int lines = r.h.al == 0 || r.h.al >= height ? height : r.h.al;
    if (up) {
        for (int row = top; row + lines <= bottom; row++)
            copy_row_part(memory, row + lines, row, left, right);
        for (int row = bottom - lines + 1; row <= bottom; row++)
            blank_row_part(memory, row, left, right, r.h.bh);
    } else {
        for (int row = bottom; row - lines >= top; row--)
            copy_row_part(memory, row - lines, row, left, right);
        for (int row = top; row < top + lines; row++)
            blank_row_part(memory, row, left, right, r.h.bh);
    }
}

} // namespace

FarAddress screen_cell_address(const Memory &memory, int row, int col)
{
    uint16_t offset = static_cast<uint16_t>(memory.read_word(bda::page_start) + 2 * (row * columns(memory) + col));
    return {video_segment(current_mode(memory)), offset};
}

void boot_video(Memory &memory, uint8_t mode)
{
    memory.write_byte(bda::video_mode, mode);
    memory.write_word(bda::screen_columns, screen_cols);
    memory.write_word(bda::page_size, 0x1000);
    memory.write_word(bda::page_start, 0);
    for (int page = 0; page < bda::pages; page++)
        memory.write_word(bda::cursor_position + 2 * page, 0);
    // Start line in the high byte, end line in the low byte.
    memory.write_word(bda::cursor_shape, mode == monochrome_mode ? 0x0B0C : 0x0607);
    memory.write_byte(bda::active_page, 0);
    memory.write_word(bda::crtc_port, mode == monochrome_mode ? 0x3B4 : 0x3D4);
    memory.write_byte(bda::last_row, screen_rows - 1);
    memory.write_word(bda::char_height, static_cast<uint16_t>(mode_cell_lines(mode)));
    memory.fill_words(screen_cell_address(memory, 0, 0), blank_cell, screen_rows * screen_cols);
}

void video_bios(Memory &memory, REGS &r)
{
    switch (r.h.ah) {
    case 0x01:
        memory.write_word(bda::cursor_shape, r.x.cx);
        break;
    case 0x02:
        if (r.h.bh < bda::pages)
            memory.write_word(bda::cursor_position + 2 * r.h.bh, r.x.dx);
        break;
    case 0x03:
        if (r.h.bh < bda::pages)
            r.x.dx = memory.read_word(bda::cursor_position + 2 * r.h.bh);
        r.x.cx = memory.read_word(bda::cursor_shape);
        break;
    case 0x06:
        scroll(memory, r, true);
        break;
    case 0x07:
        scroll(memory, r, false);
        break;
    case 0x0F:
        r.h.al = current_mode(memory);
        r.h.ah = static_cast<uint8_t>(columns(memory));
        r.h.bh = memory.read_byte(bda::active_page);
        break;
    default:
        break;
    }
}

BiosCursor bios_cursor(const Memory &memory)
{
    uint16_t position = memory.read_word(bda::cursor_position);
    uint16_t shape = memory.read_word(bda::cursor_shape);
    return {position >> 8, position & 0xFF, shape >> 8, shape & 0xFF};
}

} // namespace pc
