/*
 *  CLOCK.C  --  a clock in the corner, driven by the timer tick
 */
#include <dos.h>
#include <stdio.h>

void interrupt (*old_tick)(void);
volatile int tick_count = 0;

void interrupt new_tick(void)
{
    tick_count++;
    old_tick();
}

void show_time(void)
{
    struct time t;
    struct date d;
    char far *screen = (char far *) MK_FP(0xB800, 0);
    char buf[20];
    int i;

    gettime(&t);
    getdate(&d);
    sprintf(buf, "%02d:%02d:%02d %02d/%02d/%04d", t.ti_hour, t.ti_min, t.ti_sec, d.da_day, d.da_mon, d.da_year);
    for (i = 0; buf[i]; i++) {
        screen[(60 + i) * 2] = buf[i];
        screen[(60 + i) * 2 + 1] = 0x1E;
    }
}

void main()
{
    union REGS r;

    old_tick = getvect(0x1C);
    setvect(0x1C, new_tick);
    do {
        if (tick_count >= 18) {
            disable();
            tick_count = 0;
            enable();
            show_time();
        }
        r.h.ah = 1;
        int86(0x16, &r, &r);
    } while (r.x.flags & 0x40);
    setvect(0x1C, old_tick);
}
