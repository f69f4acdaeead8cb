#include "../ks_private.h"

KS_MODULE("cur_restore.cpp");

// Put back the cursor kept by cur_save: first its position on page 0, then its shape.
void cur_restore(void)
{
    union REGS in = {}, out = {};
    in.h.ah = 0x02;
    in.h.bh = 0;
    in.h.dh = static_cast<uint8_t>(ks_cursor.row);
    in.h.dl = static_cast<uint8_t>(ks_cursor.col);
    int86(0x10, &in, &out);

    in = {};
    in.h.ah = 0x01;
    in.h.bh = 0;
    in.h.ch = static_cast<uint8_t>(ks_cursor.start);
    in.h.cl = static_cast<uint8_t>(ks_cursor.end);
    int86(0x10, &in, &out);
}
