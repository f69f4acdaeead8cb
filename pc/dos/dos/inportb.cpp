// inportb: a byte from an I/O port.
#include "machine.h"
#include "program_interrupts.h"

#include <dos.h>

extern "C" unsigned char inportb(unsigned port)
{
    pc::MachineCall call;
    pc::Machine &machine = pc::machine();
    return machine.ports.in(machine, static_cast<uint16_t>(port));
}
