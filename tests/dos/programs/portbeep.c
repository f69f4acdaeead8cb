/*
 *  PORTBEEP.C  --  the speaker and the display through the ports,
 *  with nothing but conio.h
 */
#include <conio.h>

void tone(unsigned divisor)
{
    outp(0x43, 0xB6);
    outp(0x42, divisor & 0xFF);
    outp(0x42, divisor >> 8);
    outp(0x61, inp(0x61) | 3);
}

void quiet()
{
    outportb(0x61, inportb(0x61) & ~3);
}

/* Wait for the start of the vertical retrace, as a program does before it
 * writes the screen without snow. */
void wait_retrace()
{
    while (inp(0x3DA) & 8)
        ;
    while (!(inp(0x3DA) & 8))
        ;
}

void main()
{
    int i, on = 0, off = 0;

    clrscr();
    tone(1193);
    quiet();
    tone(2386);
    quiet();
    wait_retrace();
    for (i = 0; i < 16; i++)
        if (inportb(0x3DA) & 8) on++; else off++;
    cprintf("retrace on %d, off %d", on > 0, off > 0);
    /* The cursor to row 7, column 1 (cell 480), through the CRT controller. */
    outpw(0x3D4, 0x010E);
    outpw(0x3D4, 0xE00F);
    cputs("here");
    outportb(0x3D4, 0x0F);
    cprintf(" low %02X", inp(0x3D5));
}
