// geninterrupt: an interrupt with the pseudo-registers, which receive
// what comes back.
#include "interrupt_call.h"

extern "C" void geninterrupt(int intno)
{
    ksdos_registers &all = ksdos_pseudo_registers;
    ksdos::raise_interrupt(intno, &all.r, &all.r, &all.s);
}
