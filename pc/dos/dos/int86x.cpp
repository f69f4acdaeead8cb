// int86x: a software interrupt with the segment registers.
#include "interrupt_call.h"

extern "C" int int86x(int intno, union REGS *in, union REGS *out, struct SREGS *segs)
{
    return ksdos::raise_interrupt(intno, in, out, segs);
}
