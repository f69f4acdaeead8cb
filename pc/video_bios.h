// The BIOS video service, interrupt 10h, for the 80x25 text modes.
#pragma once

#include "display/screen.h"
#include "memory.h"

#include <dos.h>

#include <cstdint>

namespace pc {

class Machine;

// The character and attribute of a blank cell after a mode is set: a
// space in light grey on black.
inline constexpr uint16_t blank_cell = 0x0720;

// Segment of the text video buffer in a video mode: B000h for the monochrome
// mode 7, B800h for the colour modes.
constexpr uint16_t video_segment(uint8_t mode)
{
    return mode == monochrome_mode ? 0xB000 : 0xB800;
}

// The text modes the machine shows: the 80-column modes 2 (grey shades) and
// 3 (colour) and the monochrome mode 7.
constexpr bool shown_text_mode(uint8_t mode)
{
    return mode == 2 || mode == 3 || mode == 7;
}

// The mode the machine shows for a text mode it does not: the 80-column
// mode of the same kind for the 40-column modes 0 and 1; a mode that is no
// text mode gives 0xFF.
constexpr uint8_t nearest_shown_mode(uint8_t mode)
{
    if (shown_text_mode(mode))
        return mode;
    if (mode == 0 || mode == 1)
        return static_cast<uint8_t>(mode + 2);
    return 0xFF;
}

// Set up the BIOS data area and the screen as after power-on in the given
// text mode (3 or 7): blanks in attribute 07h, cursor at the top left. With
// blink, bit 7 of an attribute blinks, as the BIOS sets it when it sets a
// mode; without, it brightens the background.
void boot_video(Memory &memory, uint8_t mode, bool blink = false);

// Set text mode 2, 3 or 7 as function 00h does: the BIOS data area for the
// mode, page 0 with the cursor at its top left in the mode's shape, blinking
// on, and unless keep_memory every page blanked in 07h.
void set_video_mode(Memory &memory, uint8_t mode, bool keep_memory = false);

// Functions 00h-03h, 05h-0Ah, 0Eh, 0Fh, 10h (03h, blink or bright
// backgrounds) and 1Ah; any other changes nothing. Unknown functions are
// named once under KS_PC_TRACE.
void video_bios(Machine &machine, REGS &r);

// Where a cell of the active display page lies: its offset wraps within the
// video segment, as the page's do.
FarAddress screen_cell_address(const Memory &memory, int row, int col);

// The same for display page `page`, whichever page is active.
FarAddress page_cell_address(const Memory &memory, int page, int row, int col);

// The cursor of the active display page as the BIOS keeps it.
BiosCursor bios_cursor(const Memory &memory);

// Place the cursor of the active page (function 02h).
void set_bios_cursor(Memory &memory, int row, int col);

// Whether bit 7 of an attribute blinks (the BIOS's mode register copy at
// 0040:0065h has bit 5 set) rather than brightening the background.
bool blink_enabled(const Memory &memory);

// Move the lines of a rectangle of the active page up (function 06h) or
// down (07h) by `lines`, bringing in blank lines in attribute; 0 lines, or
// as many as the rectangle is tall, blanks it all. Corners beyond the
// screen are pulled back onto it; a rectangle whose corners cross is left.
void scroll_rectangle(Memory &memory, bool up, int lines, int top, int left, int bottom, int right,
                      uint8_t attribute);

// Write a character to the active page as the teletype does (function
// 0Eh): bell, backspace, carriage return and line feed act; anything else
// is written at the cursor in the cell's own attribute and the cursor moves
// on, to the next line at the right edge; a line feed on the last line
// scrolls the screen up, with blanks in the attribute of the cursor's cell.
void teletype(Machine &machine, uint8_t character);

// The speaker's beep that the teletype sounds for a bell: 896 Hz for a
// fifth of a second.
void ring_bell();

} // namespace pc
