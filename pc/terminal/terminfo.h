// What the terminfo database says about the terminal: whether the machine's
// screen can be drawn on it, and the strings the screen writer sends.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// Whether the database knows terminal type `term`, for output on fd.
bool terminal_type_known(const char *term, int fd);

// What terminal type `term` lacks to show the machine's screen, in a few
// words; empty when it has everything (cursor addressing, a way to clear).
std::string terminal_type_shortcomings(const char *term, int fd);

// A string capability of the terminal curses runs on, such as "rmcup",
// without its padding; empty when the terminal has none.
std::string terminal_capability(const char *name);

// A terminal's string without the delays written into it as padding, "$<5>"
// or "$<2*/>". A "$<" that does not start a delay is kept as it is.
std::string without_padding(std::string_view capability);

// The strings the screen writer uses; an empty one is one the terminal lacks.
struct TerminalStrings {
    std::string cup, hpa, vpa, cuf, cub, cuu, cud, cuf1, cub1, cr; // cursor moves
    std::string clear, sgr0, setaf, setab, bold, smul, rev;        // clearing and colours
    std::string civis, cnorm, cvvis;                               // cursor visibility
    std::string sync_begin, sync_end;                              // synchronized output
    int colours = 0;
    bool auto_margins = false, newline_glitch = false;
};

// The strings of the terminal curses runs on. Synchronized output is taken
// from the extended capability Sync where the database has it.
TerminalStrings load_terminal_strings();

// A parameterised string with its parameters filled in, without padding.
std::string expand(const std::string &capability, int first, int second = 0);

} // namespace pc
