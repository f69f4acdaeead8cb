#include "../ks_private.h"

KS_MODULE("cur_on.cpp");

// Show the hardware cursor again. Only bits 0 to 2 of the start line are kept,
// so a start line of 8 or more comes back as its value modulo 8.
void cur_on(void)
{
    union REGS in = {}, out = {};
    in.h.ah = 0x01;
    in.h.ch = static_cast<uint8_t>(cur_start() & 0x07);
    in.h.cl = static_cast<uint8_t>(cur_stop());
    int86(0x10, &in, &out);
}
