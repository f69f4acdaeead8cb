// outp: a byte to an I/O port; gives back the byte written.
#include "machine.h"
#include "program_interrupts.h"

#include <conio.h>

extern "C" int outp(unsigned port, int value)
{
    pc::MachineCall call;
    pc::Machine &machine = pc::machine();
    uint8_t byte = static_cast<uint8_t>(value);
    machine.ports.out(machine, static_cast<uint16_t>(port), byte);
    return byte;
}
