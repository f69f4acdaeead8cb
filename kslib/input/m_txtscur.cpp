#include "../ks_private.h"

KS_MODULE("m_txtscur.cpp");

// Choose the software text pointer: the cell under it is shown ANDed with
// screen_mask, then XORed with cursor_mask.
void m_txtscur(uint16_t screen_mask, uint16_t cursor_mask)
{
    union REGS in = {}, out = {};
    in.x.ax = 0x0A;
    in.x.bx = 0;
    in.x.cx = screen_mask;
    in.x.dx = cursor_mask;
    int86(0x33, &in, &out);
}
