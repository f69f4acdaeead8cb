#include "../ks_private.h"

KS_MODULE("cur_save.cpp");

// Keep the hardware cursor's position and shape of page 0 in ks_cursor.
void cur_save(void)
{
    union REGS in = {}, out = {};
    in.h.ah = 0x03;
    in.h.bh = 0;
    int86(0x10, &in, &out);
    ks_cursor.row = out.h.dh;
    ks_cursor.col = out.h.dl;
    ks_cursor.start = out.h.ch;
    ks_cursor.end = out.h.cl;
}
