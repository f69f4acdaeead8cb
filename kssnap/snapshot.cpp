#include "snapshot.h"
#include "display/cell_look.h"

#include <utility>

namespace kssnap {

namespace {

// The scan line of the monochrome underline: the cell's last, below every
// glyph, as the monochrome adapter draws it under its 14-line characters.
constexpr int underline_line = cell_height - 1;
static_assert(cell_height == pc::vga_cell_lines, "the cursor's scan lines are those of a VGA cell");

// How a cell's pixels are coloured: its glyph, its background, and whether
// the underline is drawn.
struct CellColours {
    Rgb glyph, background;
    bool underline = false;
};

// In colour, the attribute's two colours; the blink bit is shown as the
// bright half of the background colours. In the monochrome mode, the rule
// the terminal follows: light grey on black, intensity the bright white,
// reverse black on grey, foreground 1 underlined, 00h and its blinking and
// bright forms a blank; blinking is not shown.
CellColours colours_for(uint8_t att, bool monochrome)
{
    if (!monochrome)
        return {pc_colour(att & 0x0F), pc_colour(att >> 4)};
    pc::CellLook look = pc::look_for_attribute(att, true, pc::Palette::sixteen);
    int glyph = look.foreground | (look.bold ? 8 : 0), background = look.background;
    if (look.reverse)
        std::swap(glyph, background);
    if (look.invisible)
        glyph = background;
    return {pc_colour(glyph), pc_colour(background), look.underline};
}

// Line-drawing codes C0h to DFh carry their eighth pixel column into the
// ninth, so that horizontal lines join from cell to cell.
bool extends_to_ninth_column(uint8_t ch)
{
    return ch >= 0xC0 && ch <= 0xDF;
}

// One pixel column of a glyph's scan line: 0 to 7 from the font, 8 the gap.
bool glyph_pixel(const pc::Font &font, uint8_t ch, int line, int x)
{
    uint8_t bits = font.glyphs[ch][line];
    if (x == 8)
        return extends_to_ninth_column(ch) && (bits & 1);
    return bits & (0x80 >> x);
}

void draw_cell(Picture &picture, const pc::Font &font, int row, int col, uint16_t cell, bool monochrome)
{
    uint8_t ch = cell & 0xFF;
    CellColours colours = colours_for(static_cast<uint8_t>(cell >> 8), monochrome);
    for (int line = 0; line < cell_height; line++) {
        bool underlined = colours.underline && line == underline_line;
        for (int x = 0; x < cell_width; x++)
            picture.pixels[(row * cell_height + line) * image_width + col * cell_width + x] =
                underlined || glyph_pixel(font, ch, line, x) ? colours.glyph : colours.background;
    }
}

// The cursor takes the colour of its cell's glyph across all nine columns.
void draw_cursor(Picture &picture, const pc::Screen &screen)
{
    std::optional<pc::ShownCursor> cursor = screen.shown_cursor();
    if (!cursor)
        return;
    uint16_t cell = screen.cell(cursor->row, cursor->col);
    Rgb fg = colours_for(static_cast<uint8_t>(cell >> 8), screen.monochrome()).glyph;
    for (int line = cursor->lines.first; line <= cursor->lines.last; line++)
        for (int x = 0; x < cell_width; x++)
            picture.pixels[(cursor->row * cell_height + line) * image_width + cursor->col * cell_width + x] = fg;
}

} // namespace

Rgb pc_colour(int colour)
{
    return pc::vga_palette[colour & 0x0F];
}

Picture snapshot(const pc::Screen &screen, const pc::Font &font)
{
    Picture picture;
    for (int row = 0; row < pc::screen_rows; row++)
        for (int col = 0; col < pc::screen_cols; col++)
            draw_cell(picture, font, row, col, screen.cell(row, col), screen.monochrome());
    draw_cursor(picture, screen);
    return picture;
}

} // namespace kssnap
