// The glyphs that the views which draw pixels (kssnap's pictures, the web
// view) draw code page 437 with, read at run time from a PSF console font:
// the package's own (cp437-8x16.psf, installed under share/kslib/fonts), or
// the one KS_PC_FONT names.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pc {

inline constexpr int glyph_width = 8;
inline constexpr int glyph_lines = 16;

// One scan line a byte, the leftmost pixel in the high bit.
using Glyph = std::array<uint8_t, glyph_lines>;

// A glyph for each character of code page 437.
struct Font {
    std::array<Glyph, 256> glyphs{};
    bool operator==(const Font &) const = default;
};

// A font file as read: the glyph of each character of code page 437, where
// it has one.
struct FontFile {
    Font font;
    std::array<bool, 256> has{}; // the file has a glyph for the character
};

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Read a PSF font from bytes (PSF1 or PSF2, compressed with gzip or not).
// A font with a Unicode table gives each character of code page 437 the
// glyph that the table maps its Unicode character to, and none where the
// table has none; a font without one is taken to be in code page 437 order.
// Glyphs must be 8 pixels wide and 16 lines high, as the screen's cells are:
// a font of any other size is refused, not scaled. Throws FontError saying
// what is wrong.
FontFile parse_font(std::string_view bytes);

// Read the PSF font file at path, which must be a regular file. Throws
// FontError with a message that starts with the path in quotes.
FontFile read_font_file(const std::string &path);

// The package's font: cp437-8x16.psf under share/kslib/fonts, beside the
// program (PREFIX/bin/PROGRAM finds PREFIX/share, and so does a program in
// a folder of the build tree), else in the folder the package was configured
// to install it in. The first of these that exists; the last when none does.
std::string default_font_path();

// The font a view draws with: the file `named` (KS_PC_FONT; empty for none)
// with the glyphs it lacks from the package's font, or the package's font
// alone. Throws FontError naming the file that could not be used.
Font screen_font(const std::string &named);

} // namespace pc
