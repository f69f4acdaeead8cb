// _dos_gettime: the time of day from DOS (interrupt 21h, function 2Ch).
#include "interrupt_call.h"

extern "C" void _dos_gettime(struct dostime_t *t)
{
    REGS r{};
    r.h.ah = 0x2C;
    ksdos::raise_interrupt(0x21, &r, &r, nullptr);
    t->hour = r.h.ch;
    t->minute = r.h.cl;
    t->second = r.h.dh;
    t->hsecond = r.h.dl;
}
