// A screen as a VGA text screen shows it: 720x400 pixels of 9x16 cells.
#pragma once

#include "display/font.h"
#include "display/screen.h"
#include "display/vga_palette.h"

#include <cstdint>
#include <vector>

namespace kssnap {

inline constexpr int cell_width = 9;
inline constexpr int cell_height = 16;
inline constexpr int image_width = pc::screen_cols * cell_width;
inline constexpr int image_height = pc::screen_rows * cell_height;

using Rgb = pc::Rgb;

// The sixteen PC text colours as the VGA's default palette shows them.
Rgb pc_colour(int colour);

// Pixels row by row, image_width x image_height.
struct Picture {
    std::vector<Rgb> pixels = std::vector<Rgb>(image_width * image_height);
    Rgb at(int x, int y) const { return pixels[y * image_width + x]; }
};

// Draw every cell of the screen with the font's glyphs and then its cursor:
// in colour, or in the monochrome display's light grey when the screen is of
// mode 7.
Picture snapshot(const pc::Screen &screen, const pc::Font &font);

} // namespace kssnap
