// The font that kssnap and the web view draw with: PSF fonts read at run
// time, code page 437 found through a font's Unicode table, and the fonts
// that cannot be used refused with the reason.
#include "display/font.h"
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using pc::Font;
using pc::FontFile;
using pc::Glyph;

// Two bytes, low byte first, as PSF headers and PSF1 tables store numbers: u16(0x2591) gives 0x91
// then 0x25.
std::string u16(unsigned value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// Four bytes, low half first, built from two u16 halves: u32(32) gives 0x20, 0, 0, 0.
std::string u32(unsigned value)
{
    return u16(value & 0xFFFF) + u16(value >> 16);
}

// Glyphs of `lines` bytes each, glyph i filled with the byte i.
std::string numbered_glyphs(int count, int bytes_each)
{
    std::string glyphs;
    // The glyph number is cut to a char, so past 256 glyphs the fill wraps: glyph 300 is filled
    // with 300 & 0xFF, which the 512-glyph case relies on.
    for (int i = 0; i < count; i++)
        glyphs += std::string(static_cast<size_t>(bytes_each), static_cast<char>(i));
    return glyphs;
}

// A PSF1 font: its mode byte, glyphs of `height` lines numbered as above,
// and its table as given.
std::string psf1(uint8_t mode, int height, const std::string &table = "")
{
    // Bit 0 of the mode selects 512 glyphs instead of 256; the cases pass mode 2 or 3 when they
    // append a table and 0 when they do not.
    int count = mode & 1 ? 512 : 256;
    // The PSF1 magic, then the mode and height bytes, make the 4-byte header that the cut-short
    // cases count from.
    return std::string("\x36\x04", 2) + static_cast<char>(mode) + static_cast<char>(height) +
           numbered_glyphs(count, height) + table;
}

// A PSF2 font of `count` numbered glyphs of width x height.
std::string psf2(unsigned count, unsigned width, unsigned height, const std::string &table = "",
                 unsigned bytes_per_glyph = 0)
{
    // Without an override a glyph takes height rows of whole bytes: 8x16 gives 16 bytes, 12x24
    // gives 24 * 2 = 48. Passing another size makes the header disagree with its cells.
    unsigned glyph_bytes = bytes_per_glyph ? bytes_per_glyph : height * ((width + 7) / 8);
    // The 32-byte PSF2 header: magic, version 0, header size 32, flag 1 only when a table follows,
    // then glyph count, bytes per glyph, height and width.
    return std::string("\x72\xB5\x4A\x86", 4) + u32(0) + u32(32) + u32(table.empty() ? 0 : 1) + u32(count) +
           u32(glyph_bytes) + u32(height) + u32(width) + numbered_glyphs(static_cast<int>(count), static_cast<int>(glyph_bytes)) +
           table;
}

// A PSF1 table that maps the characters listed to glyph number `glyph`, and
// nothing else: every other glyph's entry is empty.
std::string psf1_table(std::vector<std::pair<int, std::vector<unsigned>>> entries, int count = 256)
{
    std::string table;
    // Every glyph gets an entry ended by 0xFFFF, so entries stay aligned with glyph numbers even
    // where one is empty; characters listed for a glyph number at or past count are never written.
    for (int glyph = 0; glyph < count; glyph++) {
        for (const auto &[number, characters] : entries)
            if (number == glyph)
                for (unsigned c : characters)
                    table += u16(c);
        table += u16(0xFFFF);
    }
    return table;
}

// A glyph whose every row is the byte, the shape numbered_glyphs gives to glyph number byte.
Glyph filled(uint8_t byte)
{
    Glyph glyph;
    glyph.fill(byte);
    return glyph;
}

// ---- Reading fonts ------------------------------------------------------------------

struct Mapped {
    const char *name;
    std::string bytes;
    std::vector<std::pair<int, int>> glyph_of; // code page 437 character, glyph number it shows
    std::vector<int> lacking;                  // characters the font has no glyph for
};

// Lets gtest print a case by its name rather than by the font's bytes.
void PrintTo(const Mapped &m, std::ostream *out)
{
    *out << m.name;
}

class FontMapping : public ::testing::TestWithParam<Mapped> {};

TEST_P(FontMapping, GivesEachCharacterItsGlyph)
{
    const Mapped &m = GetParam();
    // Each expected character must be marked present and show the glyph filled with that glyph's
    // number; each character in lacking must be marked absent.
    FontFile file = pc::parse_font(m.bytes);
    for (auto [character, glyph] : m.glyph_of) {
        EXPECT_TRUE(file.has[character]) << "character " << character;
        EXPECT_EQ(file.font.glyphs[character], filled(static_cast<uint8_t>(glyph))) << "character " << character;
    }
    for (int character : m.lacking)
        EXPECT_FALSE(file.has[character]) << "character " << character;
}

// Glyph 7 carries U+2591, which lands on code page 437's 0xB0. In PSF1, glyph 4's 0xFFFE begins a
// sequence, so B with a combining accent maps nothing. In the UTF-8 table 0xFF ends an entry and
// 0xFE begins such a sequence, so B stays unmapped there too. A 16-glyph font leaves every
// character from 16 up without a glyph.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontMapping,
    ::testing::Values(
        Mapped{"Psf1WithoutATableIsInCodePageOrder", psf1(0, 16), {{0, 0}, {'A', 'A'}, {0xB0, 0xB0}, {0xFF, 0xFF}}, {}},
        Mapped{"Psf1TableMapsUnicodeToGlyphs",
               psf1(2, 16, psf1_table({{5, {'A'}}, {7, {0x2591}}, {9, {'a', 'B'}}})),
               {{'A', 5}, {0xB0, 7}, {'a', 9}, {'B', 9}},
               {'C', 0x01, 0xDB}},
        Mapped{"CodeZeroShowsTheBlanksGlyph", psf1(2, 16, psf1_table({{3, {' '}}})), {{0, 3}, {' ', 3}}, {}},
        Mapped{"Psf1SequencesArePassedOver",
               psf1(2, 16, psf1_table({{4, {'A', 0xFFFE, 'B', 0x0301}}})),
               {{'A', 4}},
               {'B'}},
        Mapped{"Psf1Of512Glyphs", psf1(3, 16, psf1_table({{300, {'A'}}}, 512)), {{'A', 300 & 0xFF}}, {'B'}},
        Mapped{"Psf2WithoutATableIsInCodePageOrder", psf2(256, 8, 16), {{'A', 'A'}, {0xFF, 0xFF}}, {}},
        Mapped{"Psf2TableInUtf8",
               psf2(3, 8, 16, "A\xFF\xE2\x96\x91\xFF" "a\xFE" "B\xCC\x81\xFF"),
               {{'A', 0}, {0xB0, 1}, {'a', 2}},
               {'B', 'C'}},
        Mapped{"Psf2WithFewerGlyphsThanTheCodePage", psf2(16, 8, 16), {{15, 15}}, {16, 'A', 0xFF}}),
    [](const ::testing::TestParamInfo<Mapped> &info) { return std::string(info.param.name); });

struct Refused {
    const char *name;
    std::string bytes;
    std::string reason;
};

void PrintTo(const Refused &r, std::ostream *out)
{
    *out << r.name;
}

class FontRefused : public ::testing::TestWithParam<Refused> {};

// The message is compared whole; a parse that returns fails the test, and an exception of any
// other type escapes to gtest.
TEST_P(FontRefused, SaysWhatIsWrong)
{
    try {
        pc::parse_font(GetParam().bytes);
        FAIL() << "read a font that should have been refused";
    } catch (const pc::FontError &e) {
        EXPECT_EQ(std::string(e.what()), GetParam().reason);
    }
}

// The cut-short glyph cases keep one glyph too few: 4 + 255 * 16 bytes of a PSF1, 32 + 100 * 16 of
// a PSF2 that needs 256. The gzip cases keep the two magic bytes: 4 bytes are fewer than a gzip
// header, method byte 7 is not deflate's 8, and a sound header followed by bytes that cannot be
// inflated fails in the data. 0xC0 0x80 is an overlong UTF-8 form.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontRefused,
    ::testing::Values(
        Refused{"Empty", "", "it is not a PSF font"},
        Refused{"Text", "hello, world\n", "it is not a PSF font"},
        Refused{"Psf1HeaderCutShort", std::string("\x36\x04\x02", 3), "its PSF1 header is cut short"},
        Refused{"Psf1GlyphsCutShort", psf1(0, 16).substr(0, 4 + 255 * 16), "its glyphs are cut short"},
        Refused{"Psf1Of8x8", psf1(0, 8), "its glyphs are 8x8 pixels; the screen's cells take fonts of 8x16"},
        Refused{"Psf2HeaderCutShort", psf2(256, 8, 16).substr(0, 20), "its PSF2 header is cut short"},
        Refused{"Psf2GlyphSizeThatIsNotItsCells", psf2(256, 8, 16, "", 15), "its PSF2 header is malformed"},
        Refused{"Psf2WithoutGlyphs", psf2(0, 8, 16), "its PSF2 header is malformed"},
        Refused{"Psf2GlyphsCutShort", psf2(256, 8, 16).substr(0, 32 + 100 * 16), "its glyphs are cut short"},
        Refused{"Psf2Of12x24", psf2(256, 12, 24),
                "its glyphs are 12x24 pixels; the screen's cells take fonts of 8x16"},
        Refused{"Psf2TableNotUtf8", psf2(2, 8, 16, "\xC0\x80\xFF"),
                "its Unicode table holds a character that is not UTF-8"},
        Refused{"GzipHeaderCutShort", std::string("\x1F\x8B\x08\x00", 4), "its gzip header is malformed"},
        Refused{"GzipOfAnotherMethod", std::string("\x1F\x8B\x07\x00\0\0\0\0\0\x03", 10) + "data",
                "its gzip header is malformed"},
        Refused{"GzipDataMalformed", std::string("\x1F\x8B\x08\x00\0\0\0\0\0\x03", 10) + "\xFF\xFF\xFF\xFF",
                "its compressed data are malformed"}),
    [](const ::testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

// ---- Font files -----------------------------------------------------------------------

class FontFiles : public ::testing::Test {
protected:
    // The unnamed stream is flushed and closed at the end of its statement, before the path is
    // returned.
    std::string write(const std::string &name, const std::string &bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }

    // An empty string means the file was read, so a case expecting a refusal fails showing
    // nothing.
    std::string refusal(const std::string &path)
    {
        try {
            pc::read_font_file(path);
        } catch (const pc::FontError &e) {
            return e.what();
        }
        return "";
    }

    kstest::TempDir dir;
};

// The glyphs that the pictures in docs/screens/ show.
TEST_F(FontFiles, PackageFontHoldsCodePage437)
{
    // The package's font must map all of code page 437; the single rows checked pin its pixels,
    // and screen_font with an empty name must give the same glyphs.
    FontFile file = pc::read_font_file(pc::default_font_path());
    EXPECT_EQ(std::count(file.has.begin(), file.has.end(), true), 256);
    EXPECT_EQ(file.font.glyphs['A'][7], 0xFE);
    EXPECT_EQ(file.font.glyphs['A'][2], 0x10);
    EXPECT_EQ(file.font.glyphs[0xC9][7], 0x37) << "a double frame corner";
    EXPECT_EQ(file.font.glyphs[0xB0][0], 0x11) << "the light shade";
    EXPECT_EQ(file.font.glyphs[0], file.font.glyphs[' ']) << "code 0 is blank";
    EXPECT_EQ(pc::screen_font("").glyphs, file.font.glyphs);
}

TEST_F(FontFiles, GzipCompressedReadsAsTheFontItself)
{
    std::string font = psf1(2, 16, psf1_table({{5, {'A'}}}));
    std::string plain = write("font.psf", font);
    // gzip keeps the file's name in its header, a field the reader passes over.
    kstest::Outcome gzip = kstest::run("/bin/gzip", {"-k", plain});
    ASSERT_EQ(gzip.status, 0) << gzip.err;
    // parse_font unpacks gzip itself, as the refusal cases show; both the glyphs and the presence
    // flags must match reading the plain bytes.
    FontFile compressed = pc::read_font_file(plain + ".gz");
    EXPECT_EQ(compressed.font, pc::parse_font(font).font);
    EXPECT_EQ(compressed.has, pc::parse_font(font).has);
}

TEST_F(FontFiles, FilesThatCannotBeUsedAreNamed)
{
    std::string big = dir / "big.psf";
    std::ofstream(big) << "";
    // 2 << 20 is 2 MiB; truncate makes the file that long without writing its bytes.
    ASSERT_EQ(truncate(big.c_str(), 2 << 20), 0);
    std::string pipe = dir / "pipe";
    // Opening a FIFO for reading blocks until a writer opens it, so a reader that opened before
    // checking the file's type would hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string text = write("text.psf", "not a font");

    // Each refusal quotes the path; the missing file adds the system's error text, and the text
    // file the parse's own reason after a colon.
    EXPECT_EQ(refusal(dir / "missing.psf"), "\"" + dir / "missing.psf" + "\" cannot be read: No such file or directory");
    EXPECT_EQ(refusal(dir.path()), "\"" + dir.path() + "\" is not a file");
    EXPECT_EQ(refusal(pipe), "\"" + pipe + "\" is not a file") << "never waited on";
    EXPECT_EQ(refusal(big), "\"" + big + "\" is larger than any font");
    EXPECT_EQ(refusal(text), "\"" + text + "\" is not a font the screen can use: it is not a PSF font");
}

// ---- The font a view draws with --------------------------------------------------------

TEST_F(FontFiles, GlyphsANamedFontLacksComeFromThePackagesFont)
{
    // An empty name gives the package's font, the baseline for the fallback checks.
    Font package = pc::screen_font("");
    // This font maps only A, to glyph 5, so every other character must come from the package;
    // ASSERT stops at the first differing character instead of reporting all 255.
    Font font = pc::screen_font(write("only-a.psf", psf1(2, 16, psf1_table({{5, {'A'}}}))));
    EXPECT_EQ(font.glyphs['A'], filled(5));
    for (int c = 0; c < 256; c++) {
        if (c != 'A') {
            ASSERT_EQ(font.glyphs[c], package.glyphs[c]) << "character " << c;
        }
    }
}

TEST_F(FontFiles, SpleensLettersWithThePackagesGlyphsWhereItHasNone)
{
    // Reading SPLEEN_FONT directly shows which characters Spleen itself maps, apart from the
    // merged font.
    FontFile spleen = pc::read_font_file(SPLEEN_FONT);
    Font package = pc::screen_font(""), font = pc::screen_font(SPLEEN_FONT);
    EXPECT_TRUE(spleen.has['A']);
    EXPECT_NE(font.glyphs['A'], package.glyphs['A']) << "Spleen's own A";
    EXPECT_EQ(font.glyphs['A'], spleen.font.glyphs['A']);
    int lacking = 0;
    // Counting starts at 1: code 0 shows the blank's glyph, which Spleen has, so it need not match
    // the package's.
    for (int c = 1; c < 256; c++)
        if (!spleen.has[c]) {
            lacking++;
            EXPECT_EQ(font.glyphs[c], package.glyphs[c]) << "character " << c;
        }
    // Without a lacking character the loop above would check no fallback at all.
    EXPECT_GT(lacking, 0) << "Spleen lacks some of code page 437";
}

} // namespace
