// inpw: a word from an I/O port, its low byte from port and its high byte
// from the next.
#include "machine.h"
#include "program_interrupts.h"

#include <conio.h>

extern "C" unsigned inpw(unsigned port)
{
    pc::MachineCall call;
    pc::Machine &machine = pc::machine();
    uint8_t low = machine.ports.in(machine, static_cast<uint16_t>(port));
    uint8_t high = machine.ports.in(machine, static_cast<uint16_t>(port + 1));
    return static_cast<unsigned>(high << 8 | low);
}
