#include "terminal_glyphs.h"
#include "screen_dump.h"

#include <array>
#include <string>

namespace pc {

namespace {

// The code point of one UTF-8 sequence as cp437_to_utf8 writes it (one to
// three bytes, always well formed).
char32_t decode_utf8(const std::string &bytes)
{
    auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
    if (bytes.size() == 1)
        return byte(0);
    if (bytes.size() == 2)
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
}

// The screen dump's table, decoded once.
const std::array<char32_t, 256> &glyph_table()
{
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        for (int c = 0; c < 256; c++)
            t[c] = decode_utf8(cp437_to_utf8(static_cast<unsigned char>(c)));
        return t;
    }();
    return table;
}

} // namespace

char32_t glyph_for_cp437(unsigned char c)
{
    return glyph_table()[c];
}

// Code 0 also shows as a blank, so the search starts at 1 and a blank comes
// back as 32.
std::optional<uint8_t> cp437_for_glyph(char32_t cp)
{
    const auto &table = glyph_table();
    for (int c = 1; c < 256; c++)
        if (table[c] == cp)
            return static_cast<uint8_t>(c);
    return std::nullopt;
}

} // namespace pc
