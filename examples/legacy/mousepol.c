/*
 *  MOUSEPOL.C  --  a paint pad driven by the mouse alone: it polls the
 *                  buttons with interrupt 33h, function 03h, and never
 *                  looks at the keyboard. Left button paints, right ends.
 */
#include <dos.h>

unsigned short far *video;

int main(void)
{
    union REGS r;
    int col, row, painted = 0;

    video = (unsigned short far *) MK_FP(0xB800, 0);
    r.x.ax = 0;
    int86(0x33, &r, &r);
    if (r.x.ax == 0)
        return 1;
    for (col = 0; col < 80; col++)
        video[col] = 0x7000 | ' ';
    for (col = 0; col < 10; col++)
        video[1 + col] = 0x7000 | "PAINT PAD "[col];
    r.x.ax = 1;
    int86(0x33, &r, &r);
    for (;;) {
        r.x.ax = 3;
        int86(0x33, &r, &r);
        col = r.x.cx / 8;
        row = r.x.dx / 8;
        if (r.x.bx & 2)
            break;
        if ((r.x.bx & 1) && row > 0) {
            video[row * 80 + col] = 0x0E00 | 0xDB;
            painted++;
        }
    }
    r.x.ax = 2;
    int86(0x33, &r, &r);
    for (col = 0; col < 14; col++)
        video[24 * 80 + col] = 0x0F00 | "Cells painted:"[col];
    video[24 * 80 + 15] = 0x0F00 | ('0' + painted % 10);
    return 0;
}
