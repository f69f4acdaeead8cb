// outpw: a word to an I/O port, its low byte to port and its high byte to
// the next; gives back the word written.
#include "machine.h"
#include "program_interrupts.h"

#include <conio.h>

extern "C" unsigned outpw(unsigned port, unsigned value)
{
    pc::MachineCall call;
    pc::Machine &machine = pc::machine();
    uint16_t word = static_cast<uint16_t>(value);
    machine.ports.out(machine, static_cast<uint16_t>(port), static_cast<uint8_t>(word));
    machine.ports.out(machine, static_cast<uint16_t>(port + 1), static_cast<uint8_t>(word >> 8));
    return word;
}
