#include "video_bios.h"
#include "bios_data.h"
#include "machine.h"
#include "run_time/speaker_calls.h"
#include "trace.h"

#include <algorithm>

namespace pc {

namespace {

// The mode register's bits as the BIOS sets them for a text mode: 80
// columns, grey shades (mode 2), the picture on, and blinking.
constexpr uint8_t mode_80_columns = 0x01, mode_grey = 0x04, mode_video_on = 0x08, mode_blink = 0x20;

// The colour register as the BIOS leaves it in the text modes.
constexpr uint8_t text_colour_select = 0x30;

// The display combination codes of function 1Ah: a VGA with a colour
// display, and with a monochrome one.
constexpr uint8_t vga_colour_display = 0x08, vga_monochrome_display = 0x07;

// The BIOS's beep: 1193180 Hz divided by 533h.
constexpr unsigned bell_frequency = 896;
constexpr unsigned bell_milliseconds = 200;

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

int active_page(const Memory &memory)
{
    return memory.read_byte(bda::active_page);
}

uint32_t cursor_word(int page)
{
    return bda::cursor_position + 2 * static_cast<uint32_t>(page);
}

struct Place {
    int row, col;
};

Place cursor_of(const Memory &memory, int page)
{
    uint16_t position = memory.read_word(cursor_word(page));
    return {position >> 8, position & 0xFF};
}

void put_cursor(Memory &memory, int page, Place place)
{
    memory.write_word(cursor_word(page), static_cast<uint16_t>(place.row << 8 | place.col));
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

// Functions 09h and 0Ah: count cells from the cursor of page BH on, along
// the rows and past the end of one into the next; the cursor stays.
void write_at_cursor(Memory &memory, const REGS &r, bool with_attribute)
{
    if (r.h.bh >= bda::pages)
        return;
    Place cursor = cursor_of(memory, r.h.bh);
    FarAddress at = page_cell_address(memory, r.h.bh, cursor.row, cursor.col);
    if (with_attribute) {
        memory.fill_words(at, static_cast<uint16_t>(r.h.bl << 8 | r.h.al), r.x.cx);
        return;
    }
    for (unsigned i = 0; i < r.x.cx; i++) {
        memory.write_block(at, &r.h.al, 1);
        at.offset = static_cast<uint16_t>(at.offset + 2);
    }
}

// Function 08h: the character in AL and its attribute in AH.
void read_at_cursor(const Memory &memory, REGS &r)
{
    if (r.h.bh >= bda::pages)
        return;
    Place cursor = cursor_of(memory, r.h.bh);
    r.x.ax = memory.read_word(page_cell_address(memory, r.h.bh, cursor.row, cursor.col));
}

// Function 05h: show page AL, which the teletype and the scrolls then use.
void select_page(Memory &memory, uint8_t page)
{
    if (page >= bda::pages)
        return;
    memory.write_byte(bda::active_page, page);
    memory.write_word(bda::page_start, static_cast<uint16_t>(page * memory.read_word(bda::page_size)));
}

// Function 00h. A 40-column mode shows as the 80-column mode of its kind,
// the screen being 80 columns wide; a mode that is no text mode is not set.
void set_mode_function(Machine &machine, REGS &r)
{
    uint8_t asked = r.h.al & 0x7F;
    uint8_t mode = nearest_shown_mode(asked);
    if (mode == 0xFF)
        return trace_unknown(0x10, r.h.ah, asked);
    if (mode != asked)
        trace_note("int 10h function 00h: the 40-column mode " + std::to_string(asked) +
                   " is shown as the 80-column mode " + std::to_string(mode));
    set_video_mode(machine.memory, mode, r.h.al & 0x80);
}

// Function 10h: only 03h, which chooses what bit 7 of an attribute does.
void palette_function(Machine &machine, REGS &r)
{
    if (r.h.al != 0x03)
        return trace_unknown(0x10, r.h.ah, r.h.al);
    uint8_t select = machine.memory.read_byte(bda::mode_select);
    select = static_cast<uint8_t>(r.h.bl & 1 ? select | mode_blink : select & ~mode_blink);
    machine.memory.write_byte(bda::mode_select, select);
}

// Function 1Ah: read (00h) or write (01h) the display combination code.
// The machine is a VGA with the display of its mode; a code written is
// taken and forgotten, as the display stays what it is.
void display_combination(Machine &machine, REGS &r)
{
    if (r.h.al > 0x01)
        return trace_unknown(0x10, r.h.ah, r.h.al);
    if (r.h.al == 0x00) {
        r.h.bl = current_mode(machine.memory) == monochrome_mode ? vga_monochrome_display : vga_colour_display;
        r.h.bh = 0;
    }
    r.h.al = 0x1A;
}

// Function 0Fh: mode, columns and the active page.
void read_mode(const Memory &memory, REGS &r)
{
    r.h.al = current_mode(memory);
    r.h.ah = static_cast<uint8_t>(columns(memory));
    r.h.bh = static_cast<uint8_t>(active_page(memory));
}

// The teletype's move to the next line: down a row, or the screen up one
// line from the last, with blanks in the attribute of the cursor's cell.
void line_feed(Memory &memory, Place &cursor)
{
    if (cursor.row < rows(memory) - 1) {
        cursor.row++;
        return;
    }
    uint8_t attribute = static_cast<uint8_t>(memory.read_word(screen_cell_address(memory, cursor.row, cursor.col)) >> 8);
    scroll_rectangle(memory, true, 1, 0, 0, rows(memory) - 1, columns(memory) - 1, attribute);
}

} // namespace

FarAddress page_cell_address(const Memory &memory, int page, int row, int col)
{
    uint16_t start = static_cast<uint16_t>(page * memory.read_word(bda::page_size));
    uint16_t offset = static_cast<uint16_t>(start + 2 * (row * columns(memory) + col));
    return {video_segment(current_mode(memory)), offset};
}

FarAddress screen_cell_address(const Memory &memory, int row, int col)
{
    uint16_t offset = static_cast<uint16_t>(memory.read_word(bda::page_start) + 2 * (row * columns(memory) + col));
    return {video_segment(current_mode(memory)), offset};
}

void set_video_mode(Memory &memory, uint8_t mode, bool keep_memory)
{
    bool monochrome = mode == monochrome_mode;
    memory.write_byte(bda::video_mode, mode);
    memory.write_word(bda::screen_columns, screen_cols);
    memory.write_word(bda::page_size, 0x1000);
    memory.write_word(bda::page_start, 0);
    for (int page = 0; page < bda::pages; page++)
        put_cursor(memory, page, {0, 0});
    // Start line in the high byte, end line in the low byte.
    memory.write_word(bda::cursor_shape, monochrome ? 0x0B0C : 0x0607);
    memory.write_byte(bda::active_page, 0);
    memory.write_word(bda::crtc_port, monochrome ? 0x3B4 : 0x3D4);
    uint8_t select = mode_80_columns | mode_video_on | mode_blink | (mode == 2 ? mode_grey : 0);
    memory.write_byte(bda::mode_select, select);
    memory.write_byte(bda::colour_select, text_colour_select);
    memory.write_byte(bda::last_row, screen_rows - 1);
    memory.write_word(bda::char_height, static_cast<uint16_t>(mode_cell_lines(mode)));
    if (!keep_memory)
        memory.fill_words({video_segment(mode), 0}, blank_cell, bda::pages * 0x1000 / 2);
}

void boot_video(Memory &memory, uint8_t mode, bool blink)
{
    set_video_mode(memory, mode);
    if (!blink)
        memory.write_byte(bda::mode_select, memory.read_byte(bda::mode_select) & ~mode_blink);
}

bool blink_enabled(const Memory &memory)
{
    return memory.read_byte(bda::mode_select) & mode_blink;
}

void scroll_rectangle(Memory &memory, bool up, int lines, int top, int left, int bottom, int right,
                      uint8_t attribute)
{
    bottom = std::min(bottom, rows(memory) - 1);
    right = std::min(right, columns(memory) - 1);
    if (top > bottom || left > right)
        return;
    int height = bottom - top + 1;
    if (lines <= 0 || lines >= height)
        lines = height;
    if (up) {
        for (int row = top; row + lines <= bottom; row++)
            copy_row_part(memory, row + lines, row, left, right);
        for (int row = bottom - lines + 1; row <= bottom; row++)
            blank_row_part(memory, row, left, right, attribute);
    } else {
        for (int row = bottom; row - lines >= top; row--)
            copy_row_part(memory, row - lines, row, left, right);
        for (int row = top; row < top + lines; row++)
            blank_row_part(memory, row, left, right, attribute);
    }
}

void ring_bell()
{
    speaker_sound(bell_frequency);
    pass_time(bell_milliseconds);
    speaker_off();
}

void teletype(Machine &machine, uint8_t character)
{
    Memory &memory = machine.memory;
    int page = active_page(memory);
    Place cursor = cursor_of(memory, page);
    switch (character) {
    case '\a':
        return ring_bell();
    case '\b':
        if (cursor.col > 0)
            cursor.col--;
        break;
    case '\r':
        cursor.col = 0;
        break;
    case '\n':
        line_feed(memory, cursor);
        break;
    default:
        memory.write_block(screen_cell_address(memory, cursor.row, cursor.col), &character, 1);
        if (++cursor.col >= columns(memory)) {
            cursor.col = 0;
            line_feed(memory, cursor);
        }
        break;
    }
    put_cursor(memory, page, cursor);
}

void set_bios_cursor(Memory &memory, int row, int col)
{
    put_cursor(memory, active_page(memory), {row, col});
}

void video_bios(Machine &machine, REGS &r)
{
    Memory &memory = machine.memory;
    switch (r.h.ah) {
    case 0x00:
        set_mode_function(machine, r);
        break;
    case 0x01:
        memory.write_word(bda::cursor_shape, r.x.cx);
        break;
    case 0x02:
        if (r.h.bh < bda::pages)
            memory.write_word(cursor_word(r.h.bh), r.x.dx);
        break;
    case 0x03:
        if (r.h.bh < bda::pages)
            r.x.dx = memory.read_word(cursor_word(r.h.bh));
        r.x.cx = memory.read_word(bda::cursor_shape);
        break;
    case 0x05:
        select_page(memory, r.h.al);
        break;
    case 0x06:
    case 0x07:
        scroll_rectangle(memory, r.h.ah == 0x06, r.h.al, r.h.ch, r.h.cl, r.h.dh, r.h.dl, r.h.bh);
        break;
    case 0x08:
        read_at_cursor(memory, r);
        break;
    case 0x09:
    case 0x0A:
        write_at_cursor(memory, r, r.h.ah == 0x09);
        break;
    case 0x0E:
        teletype(machine, r.h.al);
        break;
    case 0x0F:
        read_mode(memory, r);
        break;
    case 0x10:
        palette_function(machine, r);
        break;
    case 0x1A:
        display_combination(machine, r);
        break;
    default:
        trace_unknown(0x10, r.h.ah);
        break;
    }
}

BiosCursor bios_cursor(const Memory &memory)
{
    Place position = cursor_of(memory, active_page(memory));
    uint16_t shape = memory.read_word(bda::cursor_shape);
    return {position.row, position.col, shape >> 8, shape & 0xFF};
}

} // namespace pc
