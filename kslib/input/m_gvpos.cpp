#include "../ks_private.h"

KS_MODULE("m_gvpos.cpp");

// The pointer's vertical position, 8 per character row in text mode.
int16_t m_gvpos(void)
{
    union REGS in = {}, out = {};
    in.x.ax = 0x03;
    int86(0x33, &in, &out);
    return static_cast<int16_t>(out.x.dx);
}
