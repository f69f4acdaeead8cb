// Write a word of the machine's memory, which records a write that changes
// something for the machine's idle test.
#include "machine.h"

#include <dos.h>

extern "C" void poke(uint16_t segment, uint16_t offset, uint16_t value)
{
    pc::machine().memory.write_word({segment, offset}, value);
}
