#include "keyboard.h"
#include "bios_data.h"
#include "machine.h"
#include "trace.h"

#include <optional>

namespace pc {

namespace {

// Function 12h's AH: the left Ctrl and Alt and the held lock keys as the
// BIOS keeps them at 0418h, the right Ctrl and Alt from 0496h, and SysRq
// held in bit 7.
uint8_t extended_shift_flags(const Memory &memory)
{
    uint8_t held = memory.read_byte(bda::shift_flags_2);
    uint8_t right = memory.read_byte(bda::keyboard_status_3);
    return static_cast<uint8_t>((held & 0x73) | (right & 0x0C) | (held & 0x04) << 5);
}

void report_waiting_key(Machine &machine, REGS &r)
{
    if (std::optional<uint16_t> key = machine.next_key()) {
        r.x.ax = *key;
        r.x.flags &= static_cast<uint16_t>(~zero_flag);
    } else {
        r.x.flags |= zero_flag;
    }
}

} // namespace

void keyboard_bios(Machine &machine, REGS &r)
{
    switch (r.h.ah) {
    case 0x00:
    case 0x10:
        r.x.ax = machine.read_key();
        break;
    case 0x01:
    case 0x11:
        report_waiting_key(machine, r);
        break;
    case 0x02:
        r.h.al = machine.memory.read_byte(bda::shift_flags);
        break;
    case 0x12:
        r.h.al = machine.memory.read_byte(bda::shift_flags);
        r.h.ah = extended_shift_flags(machine.memory);
        break;
    default:
        trace_unknown(0x16, r.h.ah);
        break;
    }
}

} // namespace pc
