// intdosx: DOS's services with the segment registers.
#include "interrupt_call.h"

extern "C" int intdosx(union REGS *in, union REGS *out, struct SREGS *segs)
{
    return ksdos::raise_interrupt(0x21, in, out, segs);
}
