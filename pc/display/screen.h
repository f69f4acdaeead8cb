// One screenful of the machine: the record that the screen dump writes and
// reads, kssnap draws, and the terminal's writer and the web view show
// (screen_capture.h takes it from the machine), with the rules by which a
// view shows its cursor and the mouse pointer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pc {

// The text screen of the 80x25 modes.
inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr int screen_cells = screen_rows * screen_cols;

// The text modes: the monochrome display's, and the colour mode that stands
// for every colour mode.
inline constexpr uint8_t monochrome_mode = 7;
inline constexpr uint8_t colour_mode = 3;

// The scan lines of a VGA character cell, which the views draw.
inline constexpr int vga_cell_lines = 16;

// The scan lines of a character cell as the display of a video mode has
// them, which the BIOS keeps in its data area: the monochrome display's 14,
// a VGA's 16 in the colour modes.
constexpr int mode_cell_lines(uint8_t mode)
{
    return mode == monochrome_mode ? 14 : vga_cell_lines;
}

// The cursor of display page 0 as the BIOS keeps it: its cell, and the start
// and end scan lines given to the CRT controller (bit 5 of the start line
// hides it).
struct BiosCursor {
    int row = 0, col = 0, start = 0, end = 0;
    bool operator==(const BiosCursor &) const = default;
};

// Scan lines of a VGA cell, first to last.
struct ScanLines {
    int first = 0, last = 0;
    bool operator==(const ScanLines &) const = default;

    // Half a cell of cell_lines or more: what a view that has only a
    // normal and a block cursor (the terminal) shows as a block.
    bool block(int cell_lines) const { return 2 * (last - first + 1) >= cell_lines; }
};

// The scan lines the cursor covers in a VGA cell, as a VGA BIOS emulating a
// CGA cursor sets them: an end line below 8 belongs to an 8-line cell and
// both lines are scaled, so the usual 6-7 underline lands on the cell's last
// two lines. Nothing when the start line has bit 5 set or comes after the
// end line (the library's cursor-off sets bit 4: start 10h or more), or the
// cursor is off the screen. This is the one rule for the cursor's shape:
// every view shows these lines, or, in the terminal, the nearest cursor it
// has.
std::optional<ScanLines> vga_cursor_lines(const BiosCursor &cursor);

// The cursor as a view shows it: its cell and the scan lines it covers.
struct ShownCursor {
    int row = 0, col = 0;
    ScanLines lines;
    bool operator==(const ShownCursor &) const = default;
};

// The cell under the mouse driver's text pointer: the screen mask keeps
// bits of the cell, the cursor mask flips bits.
constexpr uint16_t pointer_cell(uint16_t cell, uint16_t screen_mask, uint16_t cursor_mask)
{
    return static_cast<uint16_t>((cell & screen_mask) ^ cursor_mask);
}

// The screen at one moment: its cells row by row (the character in the low
// byte, the attribute in the high byte; a view's capture draws the mouse
// pointer in), the BIOS cursor and the video mode, 7 (monochrome) or 3 (any
// colour mode), so that a view shows the attributes as that display does.
struct Screen {
    std::array<uint16_t, screen_cells> cells{};
    BiosCursor cursor;
    uint8_t mode = colour_mode;
    bool operator==(const Screen &) const = default;

    uint16_t cell(int row, int col) const { return cells[row * screen_cols + col]; }
    bool monochrome() const { return mode == monochrome_mode; }

    int cell_lines() const { return mode_cell_lines(mode); }

    // Where the cursor shows and the lines it covers (vga_cursor_lines);
    // nothing while it is hidden, wherever the BIOS keeps it then, nor when
    // its start line lies below the mode's cell.
    std::optional<ShownCursor> shown_cursor() const;

    // The cursor shows and covers half the mode's cell or more.
    bool block_cursor() const;
};

} // namespace pc
