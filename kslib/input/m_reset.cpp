#include "../ks_private.h"

KS_MODULE("m_reset.cpp");

// Reset the mouse driver: all bits set when a driver is installed, 0 when none is.
uint16_t m_reset(void)
{
    union REGS in = {}, out = {};
    in.x.ax = 0x00;
    int86(0x33, &in, &out);
    return out.x.ax;
}
