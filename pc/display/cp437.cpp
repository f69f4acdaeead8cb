/*
 * Maps between code page 437 and Unicode through one 256-entry table of code points. A character's
 * glyph is a direct index into that table. The way back goes through a copy of the table sorted by
 * code point and searched by binary search. Text conversion lets ASCII through unchanged and looks
 * everything else up by its glyph, and the C entry point at the end turns UTF-8 text into CP437
 * bytes in a caller's buffer.
 */
#include "display/cp437.h"
#include "display/utf8.h"

#include <cp437.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace pc {

namespace {

// Unicode code points of the CP437 glyphs; code 0 shows as a blank.
constexpr std::array<char32_t, 256> cp437{
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

using GlyphCode = std::pair<char32_t, uint8_t>;

// Every glyph with its character, sorted by code point. Code 0 is left out,
// so a blank comes back as 32.
const std::array<GlyphCode, 255> &codes_by_glyph()
{
    // Built on the first call and then kept; a function-local static is initialised only once,
    // even when threads reach it together.
    static const std::array<GlyphCode, 255> table = [] {
        std::array<GlyphCode, 255> t{};
        for (int c = 1; c < 256; c++)
            t[c - 1] = {cp437[c], static_cast<uint8_t>(c)};
        // Pairs sort by code point first, then by code, so a search with code 0 lands on the first
        // entry of a code point, since 0 sorts before every code from 1 to 255.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

} // namespace

char32_t glyph_for_cp437(uint8_t c)
{
    return cp437[c];
}

std::optional<uint8_t> cp437_for_glyph(char32_t cp)
{
    const auto &table = codes_by_glyph();
    // lower_bound returns the first entry not below {cp, 0}; the check after it tells a hit from
    // the next larger code point.
    auto found = std::lower_bound(table.begin(), table.end(), GlyphCode{cp, 0});
    if (found == table.end() || found->first != cp)
        return std::nullopt;
    return found->second;
}

// Writes one, two or three bytes by range of the code point; for example 0xE9 gives C3h A9h.
void append_utf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp437_to_utf8(uint8_t c)
{
    std::string out;
    append_utf8(out, cp437[c]);
    return out;
}

std::optional<uint8_t> cp437_for_text(char32_t cp)
{
    // Below 80h the byte is the code point itself, so a line feed stays 10 and is not looked up as
    // a glyph.
    if (cp < 0x80)
        return static_cast<uint8_t>(cp);
    return cp437_for_glyph(cp);
}

} // namespace pc

// Each character of the text gives one byte or none, written only after the
// character was read, so the output never overtakes the text it comes from.
extern "C" size_t utf8_to_cp437(char *out, size_t size, const char *text, int missing)
{
    std::string_view rest(text);
    size_t length = 0;
    while (!rest.empty()) {
        pc::Utf8Char c = pc::next_utf8_char(rest);
        rest.remove_prefix(c.length);
        // A malformed UTF-8 sequence is treated like a character the code page lacks.
        std::optional<uint8_t> code = c.valid ? pc::cp437_for_text(c.code_point) : std::nullopt;
        // A missing byte whose low eight bits are zero drops such characters instead of writing a
        // NUL into the output.
        if (!code && static_cast<uint8_t>(missing) == 0)
            continue;
        // Every byte is counted, but one is stored only while room for the terminator remains:
        // with size 4 and text "abcde", a, b and c are stored, out[3] gets the terminator and 5
        // comes back.
        if (length + 1 < size)
            out[length] = static_cast<char>(code ? *code : static_cast<uint8_t>(missing));
        length++;
    }
    // With size 0 nothing at all is written, not even the terminator.
    if (size > 0)
        out[std::min(length, size - 1)] = '\0';
    return length;
}
