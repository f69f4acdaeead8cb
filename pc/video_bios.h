// The BIOS video service, interrupt 10h, for the 80x25 text modes.
#pragma once

#include "display/screen.h"
#include "memory.h"

#include <dos.h>

#include <cstdint>

namespace pc {

// Segment of the text video buffer in a video mode: B000h for the monochrome
// mode 7, B800h for the colour modes.
constexpr uint16_t video_segment(uint8_t mode)
{
    return mode == monochrome_mode ? 0xB000 : 0xB800;
}

// Set up the BIOS data area and the screen as after power-on in the given
// text mode (3 or 7): blanks in attribute 07h, cursor at the top left.
void boot_video(Memory &memory, uint8_t mode);

// Functions 0Fh, 03h, 01h, 02h, 06h and 07h; any other changes nothing.
void video_bios(Memory &memory, REGS &r);

// Where a cell of the active display page lies: its offset wraps within the
// video segment, as the page's do.
FarAddress screen_cell_address(const Memory &memory, int row, int col);

// The cursor of display page 0 as the BIOS keeps it.
BiosCursor bios_cursor(const Memory &memory);

} // namespace pc
