// An interrupt raised for the run time's calls, with or without the
// segment registers: the registers in, the registers out, as int86x gives
// them.
#pragma once

#include "machine.h"

#include <dos.h>

namespace ksdos {

inline int raise_interrupt(int number, const REGS *in, REGS *out, SREGS *segments)
{
    REGS r = *in;
    r.x.cflag = 0;
    pc::SegmentRegisters s;
    if (segments)
        s = {segments->es, segments->cs, segments->ss, segments->ds};
    pc::machine().interrupt(number, r, s);
    if (segments) {
        segments->es = s.es;
        segments->ds = s.ds;
    }
    *out = r;
    return r.x.ax;
}

} // namespace ksdos
