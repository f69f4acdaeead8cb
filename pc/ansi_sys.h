// The console driver ANSI.SYS: what DOS writes to the console goes through
// it to the BIOS, and escape sequences in it move the cursor, clear, colour
// and set modes.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

class Machine;

// The driver's state: a sequence part read, the colours it writes in, the
// saved cursor and whether lines wrap. Characters are written at the cursor
// of the active page: until the program sets colours with ESC[...m, in the
// attribute the cell has already, as the BIOS teletype writes (so that text
// printed over a screen that conio coloured takes its colours, as on a PC
// without the driver); from then on in the driver's attribute. Bell,
// backspace, carriage return and line feed act as the teletype's do, and
// any other byte shows as its glyph. A line that ends at the right edge goes
// on at the next (unless ESC[?7l turned wrapping off), and a line feed on
// the last line scrolls the screen up, bringing in a line blank in the
// driver's attribute (before any colours, in the cursor cell's). Erasing
// blanks in the driver's attribute, 07h before any colours.
//
// The sequences, ESC [ then the parameters and a letter:
//   row;col H or f  cursor to the row and column, counting from 1 (1;1)
//   n A, B, C, D    cursor up, down, right, left n (1), stopping at the edge
//   s, u            save the cursor, and put it back
//   2J              clear the screen in the attribute, cursor home; 0J and
//                   1J clear from the cursor to the end, and from the start
//                   to the cursor, as the ANSI standard has them
//   K               clear from the cursor to the end of the line
//   ...m            0 normal (07h), 1 bright, 4 underline (the monochrome
//                   mode's foreground 1), 5 blink, 7 reverse, 8 hidden,
//                   30-37 foreground, 40-47 background
//   =n h            set mode n, 2 or 3 (0 and 1, of 40 columns, as the
//                   80-column modes the machine shows); =7h and ?7h turn
//                   wrapping on, =7l and ?7l off
// A sequence the driver does not know is read to its end and dropped, and
// named once under KS_PC_TRACE: the keyboard's reassignment (p) and the
// report of the cursor's place (6n) among them.
class AnsiSys {
public:
    void write(Machine &machine, uint8_t byte);

    uint8_t attribute() const { return attribute_; }

private:
    enum class State : uint8_t { text, escape, sequence };

    void put_character(Machine &machine, uint8_t byte);
    void line_feed(Machine &machine);
    void finish_sequence(Machine &machine, uint8_t final);
    void select_graphic_rendition(Machine &machine);
    void set_mode(Machine &machine, bool on);
    void erase_display(Machine &machine, int how);
    void erase_line(Machine &machine);
    int parameter(size_t index, int fallback) const;
    size_t parameter_count() const;

    State state_ = State::text;
    std::string sequence_; // between ESC [ and the final letter
    uint8_t foreground_ = 7, background_ = 0;
    bool bright_ = false, blink_ = false, reverse_ = false, hidden_ = false, underline_ = false;
    uint8_t attribute_ = 0x07;
    bool coloured_ = false; // an ESC[...m has set the colours
    bool wrap_ = true;
    int saved_row_ = 0, saved_col_ = 0;
};

} // namespace pc
