// Reading UTF-8 one character at a time, strictly: a decoder for every text
// that comes into the machine from outside.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pc {

struct Utf8Char {
    char32_t code_point = 0; // when valid
    size_t length = 1;       // the bytes it takes, at least 1
    bool valid = false;
};

// The character at the start of text, which is not empty: a well-formed
// sequence of one to four bytes, up to 10FFFFh. A malformed one (a byte that
// starts no sequence, a stray continuation byte, an overlong form, a
// surrogate, a code point past 10FFFFh, a sequence cut short) is invalid and
// takes the bytes of its longest well-formed beginning, at least one, so that
// a reader that replaces each invalid character replaces as Unicode advises.
Utf8Char next_utf8_char(std::string_view text);

// The code point of the well-formed character at the front of text, which
// is removed; nothing, and text left as it is, where text is empty or does
// not start with one.
std::optional<char32_t> take_utf8_character(std::string_view &text);

} // namespace pc
