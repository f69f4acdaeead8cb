// What any view of the machine shows: a frame of cells taken from video
// memory, with the hardware cursor and the mouse pointer as the PC shows them.
#pragma once

#include "memory.h"
#include "mouse.h"
#include "video_bios.h"

#include <array>
#include <cstdint>

namespace pc {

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

// Everything a view shows, taken from the machine at one moment.
struct Frame {
    std::array<uint16_t, screen_rows * screen_cols> cells{}; // pointer drawn in
    bool monochrome = false;
    CursorLook cursor = CursorLook::hidden;
    int cursor_row = 0, cursor_col = 0;
    bool operator==(const Frame &) const = default;

    uint16_t cell(int row, int col) const { return cells[row * screen_cols + col]; }
};

// The active page of the video buffer, the cursor of page 0 and the pointer
// where the driver shows it. Video memory itself is never touched.
Frame capture_frame(const Memory &memory, const MouseDriver &mouse);

} // namespace pc
