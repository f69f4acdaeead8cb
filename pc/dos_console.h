// DOS's console: the keyboard and the screen as DOS's console functions of
// interrupt 21h give them (01h, 02h, 06h-0Ch), and as a DOS program's
// standard input and output read and write them. Output goes through
// ANSI.SYS to the BIOS; input comes from the BIOS keyboard.
#pragma once

#include "ansi_sys.h"

#include <dos.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

class Machine;

// What the console keeps between calls, in the program (not in the shared
// memory: a program started on the machine has a console of its own).
struct ConsoleState {
    AnsiSys ansi;
    int extended_scan = -1; // the scan code of an extended key whose 0 has been read
    int pushed_back = -1;   // a character given back with conio's ungetch
};

// Write text to the console as DOS does: through ANSI.SYS, a tab as blanks
// to the next column that is a multiple of 8.
void console_write(Machine &machine, std::string_view text);

// A character waits to be read (function 0Bh): the second byte of an
// extended key, or a key.
bool console_char_waiting(Machine &machine);

// The next character, waiting for one (function 07h): an extended key
// (a function or cursor key) reads as 0, and its scan code comes next.
uint8_t console_read(Machine &machine);

// The key test of the run time's kbhit and conio: a character given back
// with ungetch, or one waiting.
bool console_key_waiting(Machine &machine);

// The longest line DOS's buffered input reads, and its carriage return.
inline constexpr size_t dos_line_buffer = 128;

// A line typed at the keyboard, as function 0Ah reads it: at most `most`
// characters, each echoed (control characters as ^X, a tab as blanks);
// Backspace takes the last one back, Esc starts the line afresh on the next
// screen line (after a \), and a character beyond the most rings the bell.
// Enter ends it, echoed as a carriage return; it is not part of the text.
// Extended keys are passed over: DOS's template keys are not emulated.
std::string console_read_line(Machine &machine, size_t most);

// The memory a DOS call finds at DS:DX, as the dispatcher resolves it: the
// bytes there and how many may be read or written at most (a null pointer
// where DS:DX names nothing the program can reach).
struct DosData {
    uint8_t *bytes = nullptr;
    size_t size = 0;
};

// DOS's console functions of interrupt 21h: 01h (read with echo), 02h
// (write DL), 06h (DL FFh: read without waiting, zero flag when nothing
// waits; else write DL), 07h and 08h (read without echo), 09h (write the
// text at DS:DX up to a $), 0Ah (read a line into the buffer at DS:DX: its
// first byte the most it takes with the carriage return, then the count
// read and the characters, ending in a carriage return), 0Bh (AL FFh when
// a character waits, else 00h) and 0Ch (drop the keys typed ahead, then
// function AL: 01h, 06h, 07h, 08h or 0Ah). Returns false, changing
// nothing, for any other function.
bool dos_console_function(Machine &machine, REGS &r, DosData ds_dx);

} // namespace pc
