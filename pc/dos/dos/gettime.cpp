// gettime: the time of day from DOS (interrupt 21h, function 2Ch).
#include "interrupt_call.h"

extern "C" void gettime(struct time *t)
{
    REGS r{};
    r.h.ah = 0x2C;
    ksdos::raise_interrupt(0x21, &r, &r, nullptr);
    t->ti_hour = r.h.ch;
    t->ti_min = r.h.cl;
    t->ti_sec = r.h.dh;
    t->ti_hund = r.h.dl;
}
