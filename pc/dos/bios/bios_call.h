// The BIOS services as bios.h's calls raise them: the keyboard with a
// function number (the key-waiting functions give 0 when none waits), the
// tick count, and the services that answer with a word in AX.
#pragma once

#include "../dos/interrupt_call.h"

namespace ksdos {

inline unsigned keyboard_call(unsigned function)
{
    REGS r{};
    r.h.ah = static_cast<uint8_t>(function);
    ksdos::raise_interrupt(0x16, &r, &r, nullptr);
    bool readiness = function == 0x01 || function == 0x11;
    if (readiness && (r.x.flags & pc::zero_flag))
        return 0;
    if (function == 0x02)
        return r.h.al;
    return r.x.ax;
}

inline long tick_count(bool set, long ticks)
{
    REGS r{};
    r.h.ah = set ? 0x01 : 0x00;
    r.x.cx = static_cast<uint16_t>(ticks >> 16);
    r.x.dx = static_cast<uint16_t>(ticks);
    ksdos::raise_interrupt(0x1A, &r, &r, nullptr);
    return static_cast<long>(static_cast<uint32_t>(r.x.cx) << 16 | r.x.dx);
}

inline unsigned word_service(int number)
{
    REGS r{};
    ksdos::raise_interrupt(number, &r, &r, nullptr);
    return r.x.ax;
}

} // namespace ksdos
