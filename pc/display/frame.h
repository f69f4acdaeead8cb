// What any view of the machine shows: a frame of cells taken from video
// memory, with the hardware cursor and the mouse pointer as the PC shows them
// (screen_capture.h takes it from the machine).
#pragma once

#include "video_bios.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pc {

enum class CursorLook : uint8_t { hidden, normal, block };

// The hardware cursor as the CRT controller would show it, from the BIOS
// shape and the scan lines of a character cell: hidden when the start line
// has bit 5 set, lies below the cell (the library's cursor-off sets bit 4:
// start 10h or more) or comes after the end line; a block when it covers
// half the cell or more.
CursorLook cursor_look(const BiosCursor &cursor, int cell_lines);

// Scan lines of a 16-line VGA cell, first to last.
struct ScanLines {
    int first = 0, last = 0;
    bool operator==(const ScanLines &) const = default;
};

// The scan lines the cursor covers in a 16-line cell, as a VGA BIOS emulating
// a CGA cursor sets them: an end line below 8 belongs to an 8-line cell and
// both lines are scaled, so the usual 6-7 underline lands on the cell's last
// two lines. Nothing when the start line has bit 5 set or comes after the
// end line, or the cursor is off the screen. The views that draw pixels
// (kssnap, the web view) draw these lines.
std::optional<ScanLines> vga_cursor_lines(const BiosCursor &cursor);

// The cell under the mouse driver's text pointer: the screen mask keeps
// bits of the cell, the cursor mask flips bits.
constexpr uint16_t pointer_cell(uint16_t cell, uint16_t screen_mask, uint16_t cursor_mask)
{
    return static_cast<uint16_t>((cell & screen_mask) ^ cursor_mask);
}

// Everything a view shows, taken from the machine at one moment.
struct Frame {
    std::array<uint16_t, screen_rows * screen_cols> cells{}; // pointer drawn in
    bool monochrome = false;
    CursorLook cursor = CursorLook::hidden;
    int cursor_row = 0, cursor_col = 0;
    bool operator==(const Frame &) const = default;

    uint16_t cell(int row, int col) const { return cells[row * screen_cols + col]; }
};

} // namespace pc
