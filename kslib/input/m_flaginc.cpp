#include "../ks_private.h"

KS_MODULE("m_flaginc.cpp");

// Raise the driver's pointer counter by one (not above 0, where the pointer shows).
void m_flaginc(void)
{
    union REGS in = {}, out = {};
    in.x.ax = 0x01;
    int86(0x33, &in, &out);
}
