#include "../ks_private.h"

KS_MODULE("m_flagdec.cpp");

// Lower the driver's pointer counter by one; every hide needs its own show.
void m_flagdec(void)
{
    union REGS in = {}, out = {};
    in.x.ax = 0x02;
    int86(0x33, &in, &out);
}
