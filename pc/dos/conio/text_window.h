// conio's text window: the part of the screen its output goes to, the
// attribute it writes in, and the text mode it set, kept in the program
// (as the compilers' libraries kept them); and the rules its calls share.
// The public calls are thin wrappers over these, so that a program's own
// putch or getch takes over only its own calls.
#pragma once

#include "machine.h"

#include <cstdint>
#include <string_view>

namespace ksdos {

struct TextWindow {
    // The window's edges in screen cells, counting from 0, edges included.
    int left = 0, top = 0, right = 79, bottom = 24;
    uint8_t attribute = 0x07;        // what conio writes in
    uint8_t normal_attribute = 0x07; // the attribute at the cursor when conio began
    int mode = 3, last_mode = 3;     // conio's text mode, and the one before it
};

// The machine, with conio's window set up at conio's first call: the whole
// screen, in the attribute of the cell at the cursor.
pc::Machine &console();
TextWindow &text_window();

// Set the window up again at the next call, as when the program starts:
// for tests, which start a new machine.
void forget_text_window();

// Where the cursor is, and put it there (the active page's BIOS cursor).
struct Cell {
    int row, col;
};
Cell cursor();
void move_cursor(Cell to);

// Write c as putch does: at the cursor in the window's attribute, the cursor
// moving on and wrapping at the window's right edge to its next line, which
// scrolls the window up at its bottom (unless _wscroll is 0: then the last
// line is written over). \n moves down a line, \r to the window's left
// edge, \b back a column within the window, \a rings.
void put_character(uint8_t c);
void put_text(std::string_view text);

// The next key as getch reads it: a character given back with ungetch
// first, an extended key as 0 and then its scan code.
int read_character();

// A line from the keyboard as cgets and getpass read it, into text (room for
// most characters and a zero byte); returns how many. Extended keys are
// passed over, Backspace takes a character back, Enter ends the line. With
// echo each character shows, Backspace rubs it out and a character beyond
// the most rings the bell; without, nothing shows.
size_t read_line(char *text, size_t most, bool echo);

// Blank part of the screen (screen cells, edges included) in the window's
// attribute.
void blank(int top, int left, int bottom, int right);

// A rectangle given in conio's screen coordinates (counting from 1, edges
// included) that lies on the screen, its corners in order.
bool on_screen(int left, int top, int right, int bottom);

// The text mode the machine shows for a conio mode (C4350 and the
// 40-column modes as the 80-column ones), or -1 for none; traced.
int shown_mode(int mode);

} // namespace ksdos
