#include "../ks_private.h"

KS_MODULE("m_btnpos.cpp");

// The buttons down now: bit 0 left, bit 1 right, bit 2 middle.
int16_t m_btnpos(void)
{
    union REGS in = {}, out = {};
    in.x.ax = 0x03;
    int86(0x33, &in, &out);
    return static_cast<int16_t>(out.x.bx);
}
