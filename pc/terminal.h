// The machine shown in a real terminal through ncursesw.
#pragma once

#include "front_end.h"

#include <memory>

namespace pc {

std::unique_ptr<FrontEnd> make_terminal_front_end();

} // namespace pc
