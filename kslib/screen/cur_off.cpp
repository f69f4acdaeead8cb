#include "../ks_private.h"

KS_MODULE("cur_off.cpp");

// Hide the hardware cursor. Bit 4 of the start line puts the start below every
// scan line of a character cell; setting it again changes nothing.
void cur_off(void)
{
    union REGS in = {}, out = {};
    in.h.ah = 0x01;
    in.h.ch = static_cast<uint8_t>(cur_start() | 0x10);
    in.h.cl = static_cast<uint8_t>(cur_stop());
    int86(0x10, &in, &out);
}
