#include "terminal_screen.h"
#include "bios_data.h"
#include "terminal_glyphs.h"

#include <algorithm>
#include <cwchar>

namespace pc {

namespace {

// ---- What is shown ---------------------------------------------------------

// The hardware text pointer, which the library never asks for, shows as its
// cell with foreground and background exchanged.
uint16_t reversed_cell(uint16_t cell)
{
    uint16_t attribute = cell >> 8;
    attribute = static_cast<uint16_t>((attribute & 0x88) | (attribute & 0x07) << 4 | (attribute & 0x70) >> 4);
    return static_cast<uint16_t>(attribute << 8 | (cell & 0xFF));
}

// The driver's pointer drawn over its cell of the frame.
void draw_pointer(Frame &frame, const MouseDriver &mouse)
{
    int row = std::clamp(mouse.pointer_row(), 0, screen_rows - 1);
    int col = std::clamp(mouse.pointer_col(), 0, screen_cols - 1);
    uint16_t &cell = frame.cells[row * screen_cols + col];
    cell = mouse.hardware_pointer() ? reversed_cell(cell) : pointer_cell(cell, mouse.screen_mask(), mouse.cursor_mask());
}

// ---- Colours ---------------------------------------------------------------

// Curses colour numbers of the PC's colours 0 to 7.
constexpr short pc_to_curses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The monochrome adapter's reading of an attribute.
CellStyle monochrome_style(uint8_t attribute)
{
    CellStyle style;
    switch (attribute & 0x77) {
    case 0x00:
        style.invisible = true;
        return style;
    case 0x70:
        style.attrs = A_REVERSE;
        break;
    case 0x01:
        style.attrs = A_UNDERLINE;
        break;
    default:
        break;
    }
    if (attribute & 0x08)
        style.attrs |= A_BOLD;
    return style;
}

// The number of colours in a palette other than none.
int palette_size(Palette palette)
{
    return palette == Palette::sixteen ? 16 : 8;
}

// ---- Drawing ---------------------------------------------------------------

// What each CP437 character shows as. A glyph that the locale does not give
// one column (none should, in a UTF-8 locale) would shift the rest of its
// row, so it shows as a question mark.
const std::array<wchar_t, 256> &glyphs()
{
    static const std::array<wchar_t, 256> table = [] {
        std::array<wchar_t, 256> t{};
        for (int c = 0; c < 256; c++) {
            auto glyph = static_cast<wchar_t>(glyph_for_cp437(static_cast<unsigned char>(c)));
            t[c] = wcwidth(glyph) == 1 ? glyph : L'?';
        }
        return t;
    }();
    return table;
}

} // namespace

CursorLook cursor_look(const BiosCursor &cursor, int cell_lines)
{
    if (cursor.row >= screen_rows || cursor.col >= screen_cols)
        return CursorLook::hidden;
    int start = cursor.start & 0x1F, end = cursor.end & 0x1F;
    if ((cursor.start & 0x20) || start >= 0x10 || start >= cell_lines || start > end)
        return CursorLook::hidden;
    return 2 * (end - start + 1) >= cell_lines ? CursorLook::block : CursorLook::normal;
}

Frame capture_frame(const Memory &memory, const MouseDriver &mouse)
{
    Frame frame;
    for (int row = 0; row < screen_rows; row++)
        for (int col = 0; col < screen_cols; col++)
            frame.cells[row * screen_cols + col] = memory.read_word(screen_cell_address(memory, row, col));
    frame.monochrome = memory.read_byte(bda::video_mode) == 7;
    BiosCursor cursor = bios_cursor(memory);
    frame.cursor = cursor_look(cursor, memory.read_word(bda::char_height));
    // A hidden cursor's position shows nothing, so moving it needs no redraw.
    if (frame.cursor != CursorLook::hidden) {
        frame.cursor_row = cursor.row;
        frame.cursor_col = cursor.col;
    }
    if (mouse.pointer_visible())
        draw_pointer(frame, mouse);
    return frame;
}

// Every foreground on every background needs a pair of its own.
Palette palette_for(bool has_colours, int colours, int colour_pairs)
{
    if (!has_colours)
        return Palette::none;
    if (colours >= 16 && colour_pairs >= 256)
        return Palette::sixteen;
    if (colours >= 8 && colour_pairs >= 64)
        return Palette::eight;
    return Palette::none;
}

short curses_colour(int pc_colour, int count)
{
    short base = pc_to_curses[pc_colour & 7];
    return static_cast<short>(count >= 16 && (pc_colour & 8) ? base + 8 : base);
}

// Pairs count through the foregrounds of each background in turn, with the
// foreground's low three bits flipped: so pair 0, which curses keeps as white
// on black, comes out as light grey on black, the PC's normal text.
short colour_pair(short foreground, short background, Palette palette)
{
    if (palette == Palette::none)
        return 0;
    return static_cast<short>(background * palette_size(palette) + (foreground ^ COLOR_WHITE));
}

CellStyle style_for_attribute(uint8_t attribute, bool monochrome, Palette palette)
{
    if (monochrome || palette == Palette::none)
        return monochrome_style(attribute);
    int count = palette_size(palette);
    int foreground = attribute & 0x0F, background = attribute >> 4;
    CellStyle style;
    if (palette == Palette::eight) {
        if (foreground & 8)
            style.attrs = A_BOLD;
        foreground &= 7;
        background &= 7;
    }
    style.pair = colour_pair(curses_colour(foreground, count), curses_colour(background, count), palette);
    return style;
}

// Start curses' colours and make every pair the palette uses.
void TerminalScreen::start()
{
    if (has_colors())
        start_color();
    palette_ = palette_for(has_colors(), COLORS, COLOR_PAIRS);
    if (palette_ == Palette::none)
        return;
    int count = palette_size(palette_);
    for (short background = 0; background < count; background++)
        for (short foreground = 0; foreground < count; foreground++)
            if (short pair = colour_pair(foreground, background, palette_))
                init_pair(pair, foreground, background);
}

// One row of the frame into curses' screen, cols cells of it.
void TerminalScreen::draw_row(const Frame &frame, int row, int cols)
{
    const auto &glyph = glyphs();
    cchar_t line[screen_cols];
    for (int col = 0; col < cols; col++) {
        uint16_t cell = frame.cells[row * screen_cols + col];
        CellStyle style = style_for_attribute(static_cast<uint8_t>(cell >> 8), frame.monochrome, palette_);
        wchar_t text[2] = {style.invisible ? L' ' : glyph[cell & 0xFF], L'\0'};
        setcchar(&line[col], text, style.attrs, style.pair, nullptr);
    }
    // Unlike adding characters one by one, this never wraps or scrolls, so
    // the bottom right cell is drawn like any other.
    mvwadd_wchnstr(stdscr, row, 0, line, cols);
}

// The terminal's cursor where the frame shows one, if the terminal is big
// enough to have that cell; hidden otherwise.
void TerminalScreen::place_cursor(const Frame &frame, int rows, int cols)
{
    if (frame.cursor == CursorLook::hidden || frame.cursor_row >= rows || frame.cursor_col >= cols) {
        curs_set(0);
        return;
    }
    wmove(stdscr, frame.cursor_row, frame.cursor_col);
    curs_set(frame.cursor == CursorLook::block ? 2 : 1);
}

// A repaint clears the terminal first, so nothing of what was there before
// (another program's output, a bigger size) stays beside the PC screen.
void TerminalScreen::draw(const Frame &frame)
{
    if (repaint_) {
        werase(stdscr);
        clearok(curscr, TRUE);
        repaint_ = false;
    }
    int rows = std::min(LINES, screen_rows);
    int cols = std::min(COLS, screen_cols);
    for (int row = 0; row < rows; row++)
        draw_row(frame, row, cols);
    place_cursor(frame, rows, cols);
    wnoutrefresh(stdscr);
    doupdate();
}

} // namespace pc
