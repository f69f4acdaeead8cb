/*
 * Keeps conio's window state in the program and applies conio's rules to the machine's screen
 * memory and its BIOS cursor. console() builds the window from the BIOS data area the first time
 * any call reaches it, and every other routine goes through console() first. put_character writes
 * one cell and moves the BIOS cursor, wrapping and scrolling within the window, and put_text shows
 * the output once per string. read_character serves a pushed-back character before the keyboard,
 * and read_line builds on it.
 */
#include "conio/text_window.h"
#include "bios_data.h"
#include "trace.h"
#include "video_bios.h"

#include <conio.h>

#include <string>

namespace ksdos {

namespace {

// window_now is meaningful only while window_set_up is true; forget_text_window clears the flag,
// so the next console() rebuilds the window from the machine.
TextWindow window_now;
bool window_set_up = false;

int screen_rows(const pc::Memory &memory)
{
    // The BIOS data area keeps the last row's index, so a stored 24 gives 25 rows.
    return memory.read_byte(pc::bda::last_row) + 1;
}

int screen_cols(const pc::Memory &memory)
{
    return memory.read_word(pc::bda::screen_columns);
}

void scroll_window(bool up)
{
    TextWindow &w = window_now;
    pc::scroll_rectangle(console().memory, up, 1, w.top, w.left, w.bottom, w.right, w.attribute);
}

} // namespace

pc::Machine &console()
{
    pc::Machine &machine = pc::machine();
    if (!window_set_up) {
        window_set_up = true;
        const pc::Memory &memory = machine.memory;
        pc::BiosCursor at = pc::bios_cursor(memory);
        // The cell's high byte is its attribute: a cell word of 1F41h gives attribute 1Fh.
        uint8_t attribute = static_cast<uint8_t>(memory.read_word(pc::screen_cell_address(memory, at.row, at.col)) >> 8);
        window_now.left = window_now.top = 0;
        window_now.right = screen_cols(memory) - 1;
        window_now.bottom = screen_rows(memory) - 1;
        window_now.attribute = window_now.normal_attribute = attribute;
        window_now.mode = window_now.last_mode = machine.video_mode();
    }
    return machine;
}

void forget_text_window()
{
    window_set_up = false;
}

TextWindow &text_window()
{
    // Called only for its side effect, which sets the window up if this is conio's first call.
    console();
    return window_now;
}

Cell cursor()
{
    pc::BiosCursor at = pc::bios_cursor(console().memory);
    return {at.row, at.col};
}

void move_cursor(Cell to)
{
    pc::set_bios_cursor(console().memory, to.row, to.col);
}

void put_character(uint8_t c)
{
    pc::Machine &machine = console();
    TextWindow &w = window_now;
    Cell at = cursor();
    switch (c) {
    case '\a':
        pc::ring_bell();
        return;
    case '\b':
        // Backspace only moves back, stops at the window's left edge, and erases nothing.
        if (at.col > w.left)
            at.col--;
        break;
    case '\r':
        at.col = w.left;
        break;
    case '\n':
        at.row++;
        break;
    default:
        machine.memory.write_word(pc::screen_cell_address(machine.memory, at.row, at.col),
                                  static_cast<uint16_t>(w.attribute << 8 | c));
        at.col++;
        break;
    }
    // With right edge 79, a character written at column 79 leaves col at 80, so the cursor wraps
    // to the left edge of the next row.
    if (at.col > w.right) {
        at.col = w.left;
        at.row++;
    }
    if (at.row > w.bottom) {
        // With _wscroll at 0 the row is held at the bottom without scrolling, so the bottom line
        // is written over.
        if (_wscroll)
            scroll_window(true);
        at.row = w.bottom;
    }
    move_cursor(at);
}

void put_text(std::string_view text)
{
    for (char c : text)
        put_character(static_cast<uint8_t>(c));
    console().show_output();
}

int read_character()
{
    pc::Machine &machine = console();
    if (machine.console.pushed_back >= 0) {
        int c = machine.console.pushed_back;
        machine.console.pushed_back = -1;
        return c;
    }
    return pc::console_read(machine);
}

size_t read_line(char *text, size_t most, bool echo)
{
    size_t count = 0;
    for (;;) {
        int c = read_character();
        // A 0 starts an extended key; its scan code is read and dropped.
        if (c == 0) {
            read_character();
            continue;
        }
        if (c == '\r')
            break;
        if (c == '\b') {
            if (count > 0) {
                count--;
                if (echo)
                    put_text("\b \b");
            }
            continue;
        }
        // At most characters are stored, so text always has room left for the zero byte.
        if (count >= most) {
            if (echo)
                put_character('\a');
            continue;
        }
        text[count++] = static_cast<char>(c);
        if (echo)
            put_character(static_cast<uint8_t>(c));
    }
    text[count] = '\0';
    return count;
}

void blank(int top, int left, int bottom, int right)
{
    // A scroll of 0 lines is what blanks the whole rectangle.
    pc::scroll_rectangle(console().memory, true, 0, top, left, bottom, right, window_now.attribute);
}

bool on_screen(int left, int top, int right, int bottom)
{
    const pc::Memory &memory = console().memory;
    // The coordinates count from 1, so right may equal the column count: 80 passes on an 80-column
    // screen.
    return left >= 1 && top >= 1 && left <= right && top <= bottom && right <= screen_cols(memory) &&
           bottom <= screen_rows(memory);
}

int shown_mode(int mode)
{
    if (mode == C4350) {
        pc::trace_note("textmode(C4350): 43 and 50 lines are shown as the 25 of C80");
        return C80;
    }
    // The range check comes before the cast, so a value such as 259 is rejected rather than
    // wrapping to mode 3.
    if (mode < 0 || mode > 0xFF || pc::nearest_shown_mode(static_cast<uint8_t>(mode)) == 0xFF) {
        pc::trace_note("textmode(" + std::to_string(mode) + ") is no text mode, and is not emulated");
        return -1;
    }
    int shown = pc::nearest_shown_mode(static_cast<uint8_t>(mode));
    if (shown != mode)
        pc::trace_note("textmode(" + std::to_string(mode) + "): 40 columns are shown as the 80 of mode " +
                       std::to_string(shown));
    return shown;
}

} // namespace ksdos
