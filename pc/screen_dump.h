// The screen written out as text: what tests and tools compare.
#pragma once

#include "memory.h"

#include <string>

namespace pc {

// The UTF-8 form of code page 437 character c; code 0 is shown as a blank.
std::string cp437_to_utf8(unsigned char c);

// 25 lines of 80 characters, an empty line, 25 lines of 80 attributes as two
// lower-case hex digits each, then "cursor ROW COL START END" for page 0.
// Every line ends with a line feed.
std::string screen_dump(const Memory &memory);

} // namespace pc
