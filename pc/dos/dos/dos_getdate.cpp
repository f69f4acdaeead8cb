// _dos_getdate: the date and the day of the week from DOS (interrupt 21h,
// function 2Ah).
#include "interrupt_call.h"

extern "C" void _dos_getdate(struct dosdate_t *d)
{
    REGS r{};
    r.h.ah = 0x2A;
    ksdos::raise_interrupt(0x21, &r, &r, nullptr);
    d->year = r.x.cx;
    d->month = r.h.dh;
    d->day = r.h.dl;
    d->dayofweek = r.h.al;
}
