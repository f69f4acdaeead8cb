// The machine's screen in a terminal: what is shown (a frame of cells, the
// hardware cursor and the mouse pointer), how PC attributes become curses
// colours, and the drawing through curses.
#pragma once

#include "memory.h"
#include "mouse.h"
#include "video_bios.h"

#include <curses.h>

#include <array>
#include <cstdint>

namespace pc {

// ---- What is shown ---------------------------------------------------------

enum class CursorLook : uint8_t { hidden, normal, block };

// The hardware cursor as the CRT controller would show it, from the BIOS
// shape and the scan lines of a character cell: hidden when the start line
// has bit 5 set, lies below the cell (the library's cursor-off sets bit 4:
// start 10h or more) or comes after the end line; a block when it covers
// half the cell or more.
CursorLook cursor_look(const BiosCursor &cursor, int cell_lines);

// The cell under the mouse driver's text pointer: the screen mask keeps
// bits of the cell, the cursor mask flips bits.
constexpr uint16_t pointer_cell(uint16_t cell, uint16_t screen_mask, uint16_t cursor_mask)
{
    return static_cast<uint16_t>((cell & screen_mask) ^ cursor_mask);
}

// Everything the terminal shows, taken from the machine at one moment.
struct Frame {
    std::array<uint16_t, screen_rows * screen_cols> cells{}; // pointer drawn in
    bool monochrome = false;
    CursorLook cursor = CursorLook::hidden;
    int cursor_row = 0, cursor_col = 0;
    bool operator==(const Frame &) const = default;
};

// The active page of the video buffer, the cursor of page 0 and the pointer
// where the driver shows it. Video memory itself is never touched.
Frame capture_frame(const Memory &memory, const MouseDriver &mouse);

// ---- Colours ---------------------------------------------------------------

// What the terminal can show: sixteen colours (bright ones as colours 8 to
// 15), eight (bright foregrounds as bold), or none.
enum class Palette : uint8_t { sixteen, eight, none };

Palette palette_for(bool has_colours, int colours, int colour_pairs);

// The curses colour of PC colour n (0 to 15) in a palette of `count` colours.
// The PC counts blue, green, red where curses counts red, green, blue.
short curses_colour(int pc_colour, int count);

// The colour pair a palette uses for a curses foreground and background.
short colour_pair(short foreground, short background, Palette palette);

struct CellStyle {
    short pair = 0;
    attr_t attrs = A_NORMAL;
    bool invisible = false; // the character is not shown, only its background
    bool operator==(const CellStyle &) const = default;
};

// How a cell with this attribute is drawn. Bit 7 is a bright background, as
// on a VGA with blinking switched off: a terminal shows that better than
// blinking text, and an eight-colour terminal shows the plain background.
// The monochrome mode, and a terminal without colours, follow the MDA:
// 00h and its bright and blinking forms invisible, 70h reverse, foreground 1
// on black underlined, bit 3 bold.
CellStyle style_for_attribute(uint8_t attribute, bool monochrome, Palette palette);

// ---- Drawing ---------------------------------------------------------------

class TerminalScreen {
public:
    // Colour pairs for what the terminal has; curses is running.
    void start();

    // Draw frame into the part of the terminal that shows the PC screen and
    // update the terminal. Cells beyond a smaller terminal are left out.
    void draw(const Frame &frame);

    // The next draw repaints the whole terminal: after a resize, or when
    // another program has had the terminal.
    void invalidate() { repaint_ = true; }

private:
    void draw_row(const Frame &frame, int row, int cols);
    void place_cursor(const Frame &frame, int rows, int cols);

    Palette palette_ = Palette::none;
    bool repaint_ = true;
};

} // namespace pc
