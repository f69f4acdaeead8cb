/*
 * Runs what DOS writes to the console through a state machine: write either shows a byte at the
 * BIOS cursor or collects the bytes after ESC [ until a letter, which finish_sequence then carries
 * out. The parameters are not parsed as they arrive; parameter and parameter_count read them from
 * the kept string when the letter comes. Cursor moves and erases go through the BIOS data area and
 * scroll_rectangle. select_graphic_rendition folds its flags into attribute_ and sets coloured_,
 * and from then on put_character writes that attribute with each character instead of keeping the
 * cell's own.
 */
#include "ansi_sys.h"
#include "bios_data.h"
#include "machine.h"
#include "trace.h"
#include "video_bios.h"

#include <algorithm>
#include <charconv>

namespace pc {

namespace {

constexpr uint8_t escape = 0x1B;

// The longest sequence kept: a longer one (a keyboard reassignment with a
// long string) is still read to its end, its parameters dropped.
constexpr size_t longest_sequence = 64;

// ANSI's colour numbers 0 to 7 (black, red, green, yellow, blue, magenta,
// cyan, white) as the PC's (which counts blue, green, red).
constexpr uint8_t pc_colour_of_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The BIOS keeps rows minus one, so this is the index of the bottom row.
int last_row(const Memory &memory)
{
    return memory.read_byte(bda::last_row);
}

// Index of the rightmost column: 79 on an 80-column screen.
int last_col(const Memory &memory)
{
    return memory.read_word(bda::screen_columns) - 1;
}

} // namespace

void AnsiSys::write(Machine &machine, uint8_t byte)
{
    // The state lives in the object, so a sequence split across many calls is still put together.
    switch (state_) {
    case State::text:
        if (byte == escape)
            state_ = State::escape;
        else
            put_character(machine, byte);
        return;
    case State::escape:
        if (byte == '[') {
            state_ = State::sequence;
            sequence_.clear();
            return;
        }
        // A lone escape is a character like any other.
        state_ = State::text;
        put_character(machine, escape);
        // The byte after a lone escape is read again in the text state, so "ESC ESC [ A" shows one
        // escape and then moves the cursor up.
        write(machine, byte);
        return;
    case State::sequence:
        // Only a letter ends a sequence; digits, ';', '=', '?' and any other byte are kept as
        // parameters.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
            state_ = State::text;
            finish_sequence(machine, byte);
        } else if (sequence_.size() < longest_sequence) {
            sequence_ += static_cast<char>(byte);
        }
        return;
    }
}

void AnsiSys::line_feed(Machine &machine)
{
    Memory &memory = machine.memory;
    BiosCursor cursor = bios_cursor(memory);
    // Above the bottom row a line feed only moves down, keeping the column.
    if (cursor.row < last_row(memory))
        return set_bios_cursor(memory, cursor.row + 1, cursor.col);
    uint8_t attribute = attribute_;
    // Before any colours, the new bottom line takes the attribute of the cell under the cursor.
    if (!coloured_)
        attribute = static_cast<uint8_t>(memory.read_word(screen_cell_address(memory, cursor.row, cursor.col)) >> 8);
    scroll_rectangle(memory, true, 1, 0, 0, last_row(memory), last_col(memory), attribute);
}

void AnsiSys::put_character(Machine &machine, uint8_t byte)
{
    Memory &memory = machine.memory;
    switch (byte) {
    case '\a':
    case '\b':
    case '\r':
        return teletype(machine, byte);
    case '\n':
        return line_feed(machine);
    default:
        break;
    }
    BiosCursor cursor = bios_cursor(memory);
    FarAddress cell = screen_cell_address(memory, cursor.row, cursor.col);
    if (coloured_)
        memory.write_word(cell, static_cast<uint16_t>(attribute_ << 8 | byte));
    else
        memory.write_block(cell, &byte, 1);
    // At the last column without wrapping the cursor stays put, so the next character overwrites
    // that cell.
    if (cursor.col < last_col(memory))
        return set_bios_cursor(memory, cursor.row, cursor.col + 1);
    if (!wrap_)
        return;
    // Wrapping goes to column 0 and then through line_feed, which scrolls when the cursor is on
    // the bottom row.
    set_bios_cursor(memory, cursor.row, 0);
    line_feed(machine);
}

// The parameters are numbers between semicolons; an empty or missing one
// takes the fallback. A mode's = or ? comes before the first.
size_t AnsiSys::parameter_count() const
{
    // Counts at least one, so a bare ESC[m reads as one parameter that falls back to 0, which is a
    // reset.
    return static_cast<size_t>(std::count(sequence_.begin(), sequence_.end(), ';')) + 1;
}

// Skips index semicolons and any '=' or '?' in front of the field, then parses it; with "12;;5",
// index 1 is empty and gives the fallback.
int AnsiSys::parameter(size_t index, int fallback) const
{
    size_t start = 0;
    for (size_t i = 0; i < index; i++) {
        start = sequence_.find(';', start);
        if (start == std::string::npos)
            return fallback;
        start++;
    }
    while (start < sequence_.size() && (sequence_[start] == '=' || sequence_[start] == '?'))
        start++;
    size_t end = std::min(sequence_.find(';', start), sequence_.size());
    int value = 0;
    auto [stop, error] = std::from_chars(sequence_.data() + start, sequence_.data() + end, value);
    // A field that is empty, not wholly a number or out of range for int gives the fallback.
    if (error != std::errc{} || stop != sequence_.data() + end || start == end)
        return fallback;
    return value;
}

void AnsiSys::finish_sequence(Machine &machine, uint8_t final)
{
    Memory &memory = machine.memory;
    BiosCursor cursor = bios_cursor(memory);
    // Counts of 0 or less move one place, as a missing count does.
    int n = std::max(parameter(0, 1), 1);
    switch (final) {
    case 'H':
    case 'f':
        // Clamped to the screen and then counted from 0: on 25 rows and 80 columns, ESC[99;99H
        // puts the cursor at row 24, column 79.
        set_bios_cursor(memory, std::clamp(parameter(0, 1), 1, last_row(memory) + 1) - 1,
                        std::clamp(parameter(1, 1), 1, last_col(memory) + 1) - 1);
        break;
    case 'A':
        set_bios_cursor(memory, std::max(cursor.row - n, 0), cursor.col);
        break;
    case 'B':
        set_bios_cursor(memory, std::min(cursor.row + n, last_row(memory)), cursor.col);
        break;
    case 'C':
        set_bios_cursor(memory, cursor.row, std::min(cursor.col + n, last_col(memory)));
        break;
    case 'D':
        set_bios_cursor(memory, cursor.row, std::max(cursor.col - n, 0));
        break;
    case 's':
        saved_row_ = cursor.row;
        saved_col_ = cursor.col;
        break;
    case 'u':
        // Without an earlier ESC[s the saved place is the top left corner.
        set_bios_cursor(memory, saved_row_, saved_col_);
        break;
    case 'J':
        erase_display(machine, parameter(0, 0));
        break;
    case 'K':
        // Any parameter is ignored; the line is always cleared from the cursor to its end.
        erase_line(machine);
        break;
    case 'm':
        select_graphic_rendition(machine);
        break;
    case 'h':
    case 'l':
        set_mode(machine, final == 'h');
        break;
    default:
        trace_note("ANSI.SYS: the sequence ESC[" + sequence_ + static_cast<char>(final) + " is not emulated");
        break;
    }
}

// Blanks by scrolling zero lines, in attribute_, which is 07h before any colours. Mode 0 clears
// the rest of the line and the rows below, 1 the rows above and the current row up to and
// including the cursor, and any other value the whole screen, with the cursor sent home.
void AnsiSys::erase_display(Machine &machine, int how)
{
    Memory &memory = machine.memory;
    BiosCursor cursor = bios_cursor(memory);
    int rows = last_row(memory), cols = last_col(memory);
    switch (how) {
    case 0:
        erase_line(machine);
        if (cursor.row < rows)
            scroll_rectangle(memory, true, 0, cursor.row + 1, 0, rows, cols, attribute_);
        break;
    case 1:
        if (cursor.row > 0)
            scroll_rectangle(memory, true, 0, 0, 0, cursor.row - 1, cols, attribute_);
        scroll_rectangle(memory, true, 0, cursor.row, 0, cursor.row, cursor.col, attribute_);
        break;
    default:
        scroll_rectangle(memory, true, 0, 0, 0, rows, cols, attribute_);
        set_bios_cursor(memory, 0, 0);
        break;
    }
}

void AnsiSys::erase_line(Machine &machine)
{
    Memory &memory = machine.memory;
    BiosCursor cursor = bios_cursor(memory);
    scroll_rectangle(memory, true, 0, cursor.row, cursor.col, cursor.row, last_col(memory), attribute_);
}

void AnsiSys::select_graphic_rendition(Machine &machine)
{
    // Parameters are applied in order and unknown ones are skipped; for example ESC[1;31;44m gives
    // red 4, blue background 1 and bright, so attribute 1Ch.
    for (size_t i = 0; i < parameter_count(); i++) {
        int p = parameter(i, 0);
        if (p == 0) {
            foreground_ = 7;
            background_ = 0;
            bright_ = blink_ = reverse_ = hidden_ = underline_ = false;
        } else if (p == 1) {
            bright_ = true;
        } else if (p == 4) {
            underline_ = true;
        } else if (p == 5) {
            blink_ = true;
        } else if (p == 7) {
            reverse_ = true;
        } else if (p == 8) {
            hidden_ = true;
        } else if (p >= 30 && p <= 37) {
            foreground_ = pc_colour_of_ansi[p - 30];
        } else if (p >= 40 && p <= 47) {
            background_ = pc_colour_of_ansi[p - 40];
        }
    }
    // The monochrome adapter underlines foreground 1; a colour display
    // has no underline.
    uint8_t foreground = underline_ && machine.video_mode() == 7 ? 1 : foreground_;
    uint8_t front = reverse_ ? background_ : foreground, back = reverse_ ? foreground : background_;
    if (hidden_)
        front = back;
    // Bit 7 blinks, bits 4 to 6 are the background, bit 3 is bright and bits 0 to 2 are the
    // foreground.
    attribute_ = static_cast<uint8_t>((blink_ ? 0x80 : 0) | back << 4 | (bright_ ? 0x08 : 0) | front);
    // Set even by ESC[0m, so later characters are written in 07h rather than the cell's attribute.
    coloured_ = true;
}

// ESC[=nh sets mode n through the BIOS, the 40-column modes as the 80-column
// ones the machine shows; 7 is also the wrap mode. Other modes (graphics)
// are not emulated.
void AnsiSys::set_mode(Machine &machine, bool on)
{
    int mode = parameter(0, -1);
    // Mode 7 sets wrapping whether '=' or '?' came before it.
    if (mode == 7) {
        wrap_ = on;
        return;
    }
    // Turning a mode off, a missing or out-of-range number, or a mode with no shown equivalent is
    // only traced.
    if (!on || mode < 0 || mode > 0xFF || nearest_shown_mode(static_cast<uint8_t>(mode)) == 0xFF) {
        trace_note("ANSI.SYS: the sequence ESC[" + sequence_ + (on ? "h" : "l") + " is not emulated");
        return;
    }
    uint8_t shown = nearest_shown_mode(static_cast<uint8_t>(mode));
    if (shown != mode)
        trace_note("ANSI.SYS: the 40-column mode " + std::to_string(mode) + " is shown as the 80-column mode " +
                   std::to_string(shown));
    set_video_mode(machine.memory, shown);
}

} // namespace pc
