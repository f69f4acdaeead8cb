// getdate: the date from DOS (interrupt 21h, function 2Ah).
#include "interrupt_call.h"

extern "C" void ksdos_getdate(struct date *d)
{
    REGS r{};
    r.h.ah = 0x2A;
    ksdos::raise_interrupt(0x21, &r, &r, nullptr);
    d->da_year = r.x.cx;
    d->da_mon = static_cast<char>(r.h.dh);
    d->da_day = static_cast<char>(r.h.dl);
}
