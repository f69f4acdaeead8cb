// The screen written out as text: what tests and tools compare.
#pragma once

#include "display/screen.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pc {

// The most bytes a dump can have: every character three bytes of UTF-8.
inline constexpr size_t largest_screen_dump = screen_rows * (screen_cols * 3 + 1) + 1 +
                                              screen_rows * (screen_cols * 2 + 1) +
                                              sizeof "cursor 255 255 255 255\n" - 1 + sizeof "mode 7\n" - 1;

struct ScreenDumpError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Read a dump in the form screen_dump writes; a blank reads as character 32,
// and a dump without a mode line is in the colour mode 3. Throws
// ScreenDumpError saying which line is wrong.
Screen parse_screen_dump(std::string_view text);

// The screen as text: 25 lines of 80 characters, an empty line, 25 lines of
// 80 attributes as two lower-case hex digits each, then "cursor ROW COL START
// END" for page 0, and in the monochrome mode a line "mode 7", so that a view
// of the dump shows its attributes as that display does. Every line ends
// with a line feed.
std::string format_screen_dump(const Screen &screen);

} // namespace pc
