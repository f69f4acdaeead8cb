#include "../ks_private.h"

KS_MODULE("m_ghpos.cpp");

// The pointer's horizontal position, 8 per character column in text mode.
int16_t m_ghpos(void)
{
    union REGS in = {}, out = {};
    in.x.ax = 0x03;
    int86(0x33, &in, &out);
    return static_cast<int16_t>(out.x.cx);
}
