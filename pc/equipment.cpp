/*
 * boot_equipment writes the equipment word and the memory size into the BIOS data area;
 * equipment_bios then reads back the equipment word for interrupt 11h, and the memory size for any
 * other number.
 */
#include "equipment.h"
#include "bios_data.h"

namespace pc {

namespace {

constexpr uint16_t diskette_drive = 0x0001;
constexpr uint16_t pointing_device = 0x0004;
constexpr uint16_t colour_80_columns = 0x0020, monochrome_80_columns = 0x0030;
constexpr uint16_t conventional_memory_kib = 640;

} // namespace

void boot_equipment(Memory &memory, uint8_t video_mode, bool mouse_installed)
{
    // Video mode 7, monochrome text, sets both display bits (30h); any other mode sets only 20h.
    uint16_t equipment = diskette_drive | (video_mode == 7 ? monochrome_80_columns : colour_80_columns);
    if (mouse_installed)
        equipment |= pointing_device;
    memory.write_word(bda::equipment, equipment);
    memory.write_word(bda::memory_kib, conventional_memory_kib);
}

void equipment_bios(const Memory &memory, int number, REGS &r)
{
    r.x.ax = memory.read_word(number == 0x11 ? bda::equipment : bda::memory_kib);
}

} // namespace pc
