#include "snapshot.h"
#include "display/frame.h"
#include "display/vga_font.h"

namespace kssnap {

namespace {

// Line-drawing codes C0h to DFh carry their eighth pixel column into the
// ninth, so that horizontal lines join from cell to cell.
bool extends_to_ninth_column(uint8_t ch)
{
    return ch >= 0xC0 && ch <= 0xDF;
}

// One pixel column of a glyph's scan line: 0 to 7 from the font, 8 the gap.
bool glyph_pixel(uint8_t ch, int line, int x)
{
    uint8_t bits = pc::vga_font[ch][line];
    if (x == 8)
        return extends_to_ninth_column(ch) && (bits & 1);
    return bits & (0x80 >> x);
}

void draw_cell(Picture &picture, int row, int col, uint16_t cell)
{
    uint8_t ch = cell & 0xFF, att = cell >> 8;
    // The blink bit is shown as the bright half of the background colours.
    Rgb fg = pc_colour(att & 0x0F), bg = pc_colour(att >> 4);
    for (int line = 0; line < cell_height; line++)
        for (int x = 0; x < cell_width; x++)
            picture.pixels[(row * cell_height + line) * image_width + col * cell_width + x] =
                glyph_pixel(ch, line, x) ? fg : bg;
}

// The cursor takes the foreground colour of its cell across all nine columns.
void draw_cursor(Picture &picture, const pc::ScreenImage &screen)
{
    std::optional<pc::ScanLines> lines =
        pc::vga_cursor_lines({screen.cursor_row, screen.cursor_col, screen.cursor_start, screen.cursor_end});
    if (!lines)
        return;
    uint16_t cell = screen.cells[screen.cursor_row * 80 + screen.cursor_col];
    Rgb fg = pc_colour(cell >> 8 & 0x0F);
    for (int line = lines->first; line <= lines->last; line++)
        for (int x = 0; x < cell_width; x++)
            picture.pixels[(screen.cursor_row * cell_height + line) * image_width + screen.cursor_col * cell_width + x] =
                fg;
}

} // namespace

Rgb pc_colour(int colour)
{
    return pc::vga_palette[colour & 0x0F];
}

Picture snapshot(const pc::ScreenImage &screen)
{
    Picture picture;
    for (int row = 0; row < 25; row++)
        for (int col = 0; col < 80; col++)
            draw_cell(picture, row, col, screen.cells[row * 80 + col]);
    draw_cursor(picture, screen);
    return picture;
}

} // namespace kssnap
