/*
 *  OWNBEEP.C  --  a program with a beep and a delay of its own
 *
 *  The run time has a delay; this one only counts, and beep sounds
 *  the speaker through it.
 */
#include <dos.h>
#include <stdlib.h>
#include <string.h>

int delays = 0;

void delay(unsigned ms)
{
    delays++;
}

void beep(void)
{
    sound(880);
    delay(100);
    nosound();
}

void show(int row, char *text)
{
    int col = 0;

    while (*text)
        poke(0xB800, (row * 80 + col++) * 2, 0x0700 | *text++);
}

void main()
{
    char line[40], n[8];
    union REGS r;

    beep();
    beep();
    strcpy(line, "delays: ");
    show(0, strcat(line, itoa(delays, n, 10)));
    show(1, "press a key");
    r.h.ah = 0;
    int86(0x16, &r, &r);
    show(2, "done");
    exit(0);
}
