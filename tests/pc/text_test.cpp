// Text from outside the machine: the UTF-8 decoder and the run time's
// conversion of UTF-8 text to the code page 437 bytes a cell shows.
#include "display/utf8.h"

#include <cp437.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// ---- The decoder ---------------------------------------------------------------------

TEST(Utf8Decoder, WellFormedSequencesAtEveryLengthsBounds)
{
    // Each case sits at a bound of its sequence length or of the surrogate gap.
    struct Case {
        const char *what;
        std::string_view bytes;
        char32_t code_point;
    } const cases[] = {
        {"the last ASCII character", "\x7F", 0x7F},
        {"the first of two bytes", "\xC2\x80", 0x80},
        {"e acute", "\xC3\xA9", 0xE9},
        {"the last of two bytes", "\xDF\xBF", 0x7FF},
        {"the first of three bytes", "\xE0\xA0\x80", 0x800},
        {"a double corner", "\xE2\x95\x94", 0x2554},
        {"the last before the surrogates", "\xED\x9F\xBF", 0xD7FF},
        {"the last of three bytes", "\xEF\xBF\xBF", 0xFFFF},
        {"the first of four bytes", "\xF0\x90\x80\x80", 0x10000},
        {"the last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const Case &c : cases) {
        // Appending "x" makes the decoder stop at the end of the sequence rather than at the end
        // of the text, and length proves where it stopped.
        pc::Utf8Char got = pc::next_utf8_char(std::string(c.bytes) + "x");
        EXPECT_TRUE(got.valid) << c.what;
        EXPECT_EQ(got.code_point, c.code_point) << c.what;
        EXPECT_EQ(got.length, c.bytes.size()) << c.what;
    }
}

TEST(Utf8Decoder, MalformedSequencesTakeTheirLongestWellFormedBeginning)
{
    // length is how many bytes the decoder consumes, always at least 1. For example, E2 95 can
    // begin a character, but "x" breaks it, so 2 bytes are consumed. C0 can begin no well-formed
    // sequence, so only 1 is.
    struct Case {
        const char *what;
        std::string_view bytes;
        size_t length;
    } const cases[] = {
        {"a stray continuation byte", "\x80\x80", 1},
        {"C0h starts only overlong forms", "\xC0\xAF", 1},
        {"C1h too", "\xC1\xBF", 1},
        {"an overlong three-byte form", "\xE0\x9F\xBF", 1},
        {"a surrogate", "\xED\xA0\x80", 1},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", 1},
        {"past 10FFFFh", "\xF4\x90\x80\x80", 1},
        {"F5h starts nothing", "\xF5\x80\x80\x80", 1},
        {"FFh starts nothing", "\xFF", 1},
        {"two bytes of three, then ASCII", "\xE2\x95x", 2},
        {"three bytes of four, then a lead byte", "\xF0\x9F\x98\xC3\xA9", 3},
        {"cut short by the end of the text", "\xE2\x95", 2},
        {"a lead byte alone at the end", "\xC3", 1},
    };
    for (const Case &c : cases) {
        pc::Utf8Char got = pc::next_utf8_char(c.bytes);
        EXPECT_FALSE(got.valid) << c.what;
        EXPECT_EQ(got.length, c.length) << c.what;
    }
}

// ---- UTF-8 to code page 437 ------------------------------------------------------------

TEST(Utf8ToCp437, CharactersBecomeTheirCodes)
{
    // missing is the byte written for anything the code page lacks or that is malformed. With
    // missing 0, such characters are left out.
    struct Case {
        const char *what;
        const char *text;
        int missing;
        std::string expected;
    } const cases[] = {
        {"ASCII stays as it is", "Hello, world ~", '?', "Hello, world ~"},
        {"tabs and line feeds keep their meaning", "a\tb\nc\r", '?', "a\tb\nc\r"},
        {"letters of western Europe", "Größe, café, Ñ", '?', "Gr\x94\xE1" "e, caf\x82, \xA5"},
        {"frames and shades", "╔═╗│░█", '?', "\xC9\xCD\xBB\xB3\xB0\xDB"},
        {"the glyphs of the control codes", "☺♪►", '?', "\x01\x0D\x10"},
        {"the house and the no-break space", "⌂\u00A0", '?', "\x7F\xFF"},
        {"Greek and mathematics", "αß±≥√²", '?', "\xE0\xE1\xF1\xF2\xFB\xFD"},
        {"a character the code page lacks", "5 €", '?', "5 ?"},
        {"one replacement for a character of four bytes", "a😀b", '?', "a?b"},
        {"a replacement of the caller's choice", "€", 0xFE, "\xFE"},
        {"missing 0 leaves such characters out", "a€b😀c", 0, "abc"},
        {"a stray continuation byte", "a\x80z", '?', "a?z"},
        {"an overlong form, byte by byte", "\xC0\xAF", '?', "??"},
        {"a surrogate, byte by byte", "\xED\xA0\x80", '?', "???"},
        {"a sequence cut short before ASCII", "\xE2\x95x", '?', "?x"},
        {"a sequence cut short by the end", "ab\xE2\x95", '?', "ab?"},
        {"an empty text", "", '?', ""},
    };
    for (const Case &c : cases) {
        char out[64];
        size_t length = utf8_to_cp437(out, sizeof out, c.text, c.missing);
        EXPECT_EQ(std::string(out), c.expected) << c.what;
        EXPECT_EQ(length, c.expected.size()) << c.what;
    }
}

TEST(Utf8ToCp437, TheLengthIsTheWholeConversionWhateverFits)
{
    const char *text = "Größe ╔═╗"; // 9 characters in 15 bytes
    struct Case {
        const char *what;
        size_t size;
        std::string expected;
    } const cases[] = {
        {"room for all", 10, "Gr\x94\xE1" "e \xC9\xCD\xBB"},
        {"one short: the zero byte takes the last place", 9, "Gr\x94\xE1" "e \xC9\xCD"},
        {"room for the zero byte alone", 1, ""},
    };
    for (const Case &c : cases) {
        char out[16];
        // Filling with 'X' shows whether the conversion writes past size, which out[c.size] then
        // checks.
        std::fill(std::begin(out), std::end(out), 'X');
        // The result is the length of the whole conversion, 9, whatever size allows, like
        // snprintf. With size 9 there are 8 bytes and then the zero byte. With size 1 there is the
        // zero byte alone.
        EXPECT_EQ(utf8_to_cp437(out, c.size, text, '?'), 9u) << c.what;
        EXPECT_EQ(std::string(out), c.expected) << c.what;
        EXPECT_EQ(out[c.size], 'X') << c.what << ": nothing written past size";
    }
    // A null buffer is accepted when size is 0. In that case the call only counts.
    EXPECT_EQ(utf8_to_cp437(nullptr, 0, text, '?'), 9u) << "size 0 only counts";
}

TEST(Utf8ToCp437, ConvertsInPlace)
{
    char text[] = "Größe ╔═╗ €";
    // In every case above, a character of one or more bytes becomes at most one byte, so the
    // writes never overtake the reads. sizeof text includes the terminating zero byte.
    size_t length = utf8_to_cp437(text, sizeof text, text, '?');
    EXPECT_EQ(std::string(text, length), "Gr\x94\xE1" "e \xC9\xCD\xBB ?");
    // The returned length excludes the zero byte, which sits just after the converted bytes.
    EXPECT_EQ(text[length], '\0');
}

} // namespace
