// Code page 437 as a terminal shows and types it: Unicode code points.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// The code point that shows CP437 character c; code 0 shows as a blank.
char32_t glyph_for_cp437(unsigned char c);

// The CP437 character that code point cp types, when the code page has it.
// ASCII and the glyphs of codes 1 to 31 and 127 map back too; a blank is 32.
std::optional<uint8_t> cp437_for_glyph(char32_t cp);

} // namespace pc
