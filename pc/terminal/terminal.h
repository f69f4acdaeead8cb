// The machine shown in a real terminal through ncursesw.
#pragma once

#include "front_end.h"

#include <memory>

namespace pc {

// Take the terminal on standard input and output. Where it cannot be used
// (not a terminal, TERM unset or unknown, no UTF-8 locale) the program ends
// here with a message on standard error and status 2.
std::unique_ptr<FrontEnd> make_terminal_front_end();

} // namespace pc
