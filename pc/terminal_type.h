// What the terminfo database says about the terminal.
#pragma once

#include <string>

namespace pc {

// Whether the database knows terminal type `term`, for output on fd.
bool terminal_type_known(const char *term, int fd);

// A string capability of the terminal curses runs on, such as "rmcup";
// empty when the terminal has none.
std::string terminal_capability(const char *name);

} // namespace pc
