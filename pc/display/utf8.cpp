#include "display/utf8.h"

namespace pc {

namespace {

// What a lead byte begins: the sequence's length, the code point bits it
// carries, and the range its first continuation byte must lie in, which
// shuts out overlong forms, surrogates and code points past 10FFFFh.
struct Lead {
    size_t length;
    char32_t bits;
    unsigned char low, high;
};

bool lead_of(unsigned char b, Lead &lead)
{
    if (b >= 0xC2 && b <= 0xDF)
        lead = {2, b & 0x1Fu, 0x80, 0xBF};
    else if (b >= 0xE0 && b <= 0xEF)
        lead = {3, b & 0x0Fu, static_cast<unsigned char>(b == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(b == 0xED ? 0x9F : 0xBF)};
    else if (b >= 0xF0 && b <= 0xF4)
        lead = {4, b & 0x07u, static_cast<unsigned char>(b == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(b == 0xF4 ? 0x8F : 0xBF)};
    else
        return false;
    return true;
}

} // namespace

Utf8Char next_utf8_char(std::string_view text)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(0) < 0x80)
        return {byte(0), 1, true};
    Lead lead;
    if (!lead_of(byte(0), lead))
        return {};
    char32_t code_point = lead.bits;
    unsigned char low = lead.low, high = lead.high;
    for (size_t i = 1; i < lead.length; i++) {
        if (i >= text.size() || byte(i) < low || byte(i) > high)
            return {0, i, false};
        code_point = code_point << 6 | (byte(i) & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {code_point, lead.length, true};
}

std::optional<char32_t> take_utf8_character(std::string_view &text)
{
    if (text.empty())
        return std::nullopt;
    Utf8Char c = next_utf8_char(text);
    if (!c.valid)
        return std::nullopt;
    text.remove_prefix(c.length);
    return c.code_point;
}

} // namespace pc
