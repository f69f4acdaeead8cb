// Stands in for DOS's console functions until the console provides them
// (pc/dos_console.cpp, which replaces this file): each answers as a
// function DOS lacks.
#include "dos_services.h"
#include "machine.h"

namespace pc {

void dos_console(Machine &machine, REGS &r, SegmentRegisters &)
{
    machine.not_emulated(0x21, r.h.ah);
    r.x.flags |= carry_flag;
}

} // namespace pc
