// Copy a run of bytes from the program's memory into the machine's.
#include "machine.h"

#include <dos.h>

extern "C" void pokeblock(uint16_t segment, uint16_t offset, const void *from, size_t bytes)
{
    pc::machine().memory.write_block({segment, offset}, from, bytes);
}
