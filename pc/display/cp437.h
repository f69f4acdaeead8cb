// Code page 437, the PC's characters, as Unicode: one table for every view of
// the screen (the terminal, the screen dump) and for typed characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The code point that shows CP437 character c; code 0 shows as a blank.
char32_t glyph_for_cp437(uint8_t c);

// The CP437 character that code point cp types, when the code page has it.
// ASCII and the glyphs of codes 1 to 31 and 127 map back too; a blank is 32.
std::optional<uint8_t> cp437_for_glyph(char32_t cp);

// The CP437 character that stands for code point cp in text: ASCII, control
// characters included, as it is (a line feed stays a line feed), any other
// character by its glyph, when the code page has it.
std::optional<uint8_t> cp437_for_text(char32_t cp);

// Append the UTF-8 form of code point cp (below 10000h) to out.
void append_utf8(std::string &out, char32_t cp);

// The UTF-8 form of CP437 character c; code 0 is shown as a blank.
std::string cp437_to_utf8(uint8_t c);

} // namespace pc
