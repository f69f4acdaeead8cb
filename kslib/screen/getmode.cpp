#include "../ks_private.h"

KS_MODULE("getmode.cpp");

// The current video mode, 0 to 255, from the BIOS.
int16_t getmode(void)
{
    union REGS in = {}, out = {};
    in.h.ah = 0x0F;
    int86(0x10, &in, &out);
    return out.h.al;
}
