// intdos: DOS's services, interrupt 21h.
#include "interrupt_call.h"

extern "C" int intdos(union REGS *in, union REGS *out)
{
    return ksdos::raise_interrupt(0x21, in, out, nullptr);
}
