// outport: a word to an I/O port, its low byte to port and its high byte
// to the next.
#include "machine.h"
#include "program_interrupts.h"

#include <dos.h>

extern "C" void outport(unsigned port, int value)
{
    pc::MachineCall call;
    pc::Machine &machine = pc::machine();
    machine.ports.out(machine, static_cast<uint16_t>(port), static_cast<uint8_t>(value));
    machine.ports.out(machine, static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}
