// Registers for a test's call of a BIOS or DOS service, and the call itself
// through the run time's int86.
#pragma once

#include <dos.h>

#include <cstdint>

namespace kstest {

inline REGS registers(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
{
    REGS r{};
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    return r;
}

inline REGS call(int number, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
{
    REGS r = registers(ax, bx, cx, dx);
    int86(number, &r, &r);
    return r;
}

} // namespace kstest
