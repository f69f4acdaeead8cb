/*
 *  TICKER.C  --  a stopwatch driven by its own timer tick handler, hooked
 *                in with setvect(0x1C, ...) and unhooked at the end
 */
#include <dos.h>
#include <bios.h>

void interrupt (*old_tick)(void);
/* volatile because the interrupt handler changes it, so the main loop must read it again on every
   pass. */
volatile unsigned ticks = 0;
char far *screen;

/* Counts the tick and then calls the handler it replaced, so anything else hooked on 1Ch still
   runs. */
void interrupt new_tick(void)
{
    ticks++;
    old_tick();
}

void show_number(int row, int col, unsigned n, int digits)
{
    /* Start at the last digit's cell and walk left, least significant digit first: n of 57 with 3
       digits writes 7, 5, 0 and shows "057". */
    char far *p = screen + (row * 80 + col + digits - 1) * 2;
    while (digits-- > 0) {
        p[0] = '0' + n % 10;
        p[1] = 0x2F;
        n /= 10;
        p -= 2;
    }
}

void show_text(int row, int col, const char *s, char attr)
{
    char far *p = screen + (row * 80 + col) * 2;
    for (; *s; s++, p += 2) {
        p[0] = *s;
        p[1] = attr;
    }
}

int main(void)
{
    unsigned shown = 0xFFFF, seconds;

    screen = (char far *) MK_FP(0xB800, 0);
    show_text(10, 30, "Ticks:      Seconds:   ", 0x2F);
    old_tick = getvect(0x1C);
    setvect(0x1C, new_tick);
    for (;;) {
        if (ticks != shown) {
            /* Interrupts are off during the copy, so the handler cannot change ticks while it is
               read. */
            disable();
            shown = ticks;
            enable();
            /* The tick runs about 18.2 times a second, so 182 ticks give 1820 / 182 = 10 seconds;
               the long keeps shown * 10 from overflowing. */
            seconds = (unsigned)(shown * 10L / 182);
            show_number(10, 37, shown, 3);
            show_number(10, 51, seconds, 2);
        }
        if (shown >= 182)
            break;
        biostime(0, 0L);
    }
    /* The old vector must be put back before exit, or interrupt 1Ch would keep calling into this
       program's freed memory. */
    setvect(0x1C, old_tick);
    show_text(12, 30, "Ten seconds. Press a key.", 0x0E);
    bioskey(0);
    return 0;
}
