// peekb: the byte at segment:offset.
#include "machine.h"
#include "program_interrupts.h"

#include <dos.h>

extern "C" unsigned char peekb(unsigned segment, unsigned offset)
{
    pc::MachineCall call;
    // Segment and offset keep only their low 16 bits before linear joins them, so offset 10005h
    // reads at offset 5.
    return pc::machine().memory.read_byte(pc::linear(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset)));
}
