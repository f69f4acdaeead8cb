// The bytes that give the terminal back to the shell and take it again,
// written as they are by a signal handler, which cannot ask curses.
#pragma once

#include <string>

namespace pc {

// xterm's mouse reporting of every motion, which curses does not ask for:
// without it the pointer would follow the mouse only while a button is down.
inline constexpr const char *any_motion_on = "\033[?1003h";
inline constexpr const char *any_motion_off = "\033[?1003l";

// Whether the terminal speaks xterm's mouse protocol: its mouse key starts
// like xterm's reports.
bool xterm_mouse();

// What endwin would send: normal colours, no mouse reports, the keypad and
// cursor as the shell had them, the cursor on the last of `lines`, and the
// shell's screen back.
std::string give_back_bytes(bool mouse_on, int lines);

// What takes the terminal again after the shell has had it: the program's
// own screen, the keypad in application mode, the mouse reports as they
// were (every motion included), the cursor hidden until the next update.
std::string take_back_bytes(bool mouse_on);

} // namespace pc
