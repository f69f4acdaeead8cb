// The BIOS's equipment list (interrupt 11h) and memory size (interrupt 12h).
#pragma once

#include "memory.h"

#include <dos.h>

#include <cstdint>

namespace pc {

// What the BIOS found at power-on, written into its data area: one
// diskette drive, the display in its text mode (80x25 colour, or
// monochrome), a pointing device where a mouse driver is installed; and
// 640 KiB of conventional memory.
void boot_equipment(Memory &memory, uint8_t video_mode, bool mouse_installed);

// Interrupt 11h: AX the equipment word; 12h: AX the KiB of memory.
void equipment_bios(const Memory &memory, int number, REGS &r);

} // namespace pc
