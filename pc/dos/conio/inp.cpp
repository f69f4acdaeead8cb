// inp: a byte from an I/O port, as an int.
#include "machine.h"
#include "program_interrupts.h"

#include <conio.h>

extern "C" int inp(unsigned port)
{
    pc::MachineCall call;
    pc::Machine &machine = pc::machine();
    return machine.ports.in(machine, static_cast<uint16_t>(port));
}
