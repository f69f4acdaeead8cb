/*
 *  MONO.C  --  a report on the monochrome adapter, written through the
 *              literal far address of its buffer, (char far *)0xB0000000L
 */
#include <dos.h>
#include <bios.h>

char far *mda = (char far *) 0xB0000000L;

void say(int row, int col, const char *s, char attr)
{
    /* Each row is 80 cells of two bytes, the character and then its attribute, so row 1, column 2
       starts at byte 1 * 160 + 2 * 2 = 164. */
    char far *p = mda + row * 160 + col * 2;
    for (; *s; s++) {
        *p++ = *s;
        *p++ = attr;
    }
}

int main(void)
{
    union REGS r;
    int row;

    /* Function 0Fh of interrupt 10h returns the current video mode in AL; anything but mode 7 gets
       the refusal, since mda is fixed at segment B000h. */
    r.h.ah = 0x0F;
    int86(0x10, &r, &r);
    if (r.h.al != 7) {
        say(0, 0, "This program needs the monochrome adapter", 0x07);
        return 1;
    }
    /* Blank all 25 rows with 80 spaces each, since writing to the buffer bypasses any clearing by
       the BIOS. */
    for (row = 0; row < 25; row++)
        say(row, 0, "                                                                                ", 0x07);
    say(1, 2, "QUARTERLY REPORT", 0x0F);
    say(2, 2, "================", 0x07);
    say(4, 2, "Region          Sales", 0x01);
    say(5, 2, "North           12,400", 0x07);
    say(6, 2, "South            9,850", 0x07);
    say(7, 2, "East            15,020", 0x07);
    say(8, 2, "West             7,315", 0x07);
    say(10, 2, "Total           44,585", 0x70);
    say(23, 2, "Press any key", 0x87);
    /* Wait for one keystroke; its code is ignored. */
    bioskey(0);
    return 0;
}
