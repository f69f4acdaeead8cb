// inport: a word from an I/O port, its low byte from port and its high
// byte from the next.
#include "machine.h"
#include "program_interrupts.h"

#include <dos.h>

extern "C" int inport(unsigned port)
{
    pc::MachineCall call;
    pc::Machine &machine = pc::machine();
    uint8_t low = machine.ports.in(machine, static_cast<uint16_t>(port));
    uint8_t high = machine.ports.in(machine, static_cast<uint16_t>(port + 1));
    return high << 8 | low;
}
