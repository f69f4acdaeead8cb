#include "../ks_private.h"

KS_MODULE("cur_stop.cpp");

// The hardware cursor's end scan line, 0 to 255.
int16_t cur_stop(void)
{
    union REGS in = {}, out = {};
    in.h.ah = 0x03;
    in.h.bh = 0;
    int86(0x10, &in, &out);
    return out.h.cl;
}
