// The register-block software-interrupt call.
#include "machine.h"

#include <dos.h>

extern "C" int int86(int intno, union REGS *in, union REGS *out)
{
    REGS r = *in;
    // Carry starts clear, so after the call it shows only what the interrupt set.
    r.x.cflag = 0;
    pc::machine().interrupt(intno, r);
    *out = r;
    return r.x.ax;
}
