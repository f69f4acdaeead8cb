// outportb: a byte to an I/O port.
#include "machine.h"
#include "program_interrupts.h"

#include <dos.h>

extern "C" void outportb(unsigned port, unsigned char value)
{
    pc::MachineCall call;
    pc::Machine &machine = pc::machine();
    machine.ports.out(machine, static_cast<uint16_t>(port), value);
}
