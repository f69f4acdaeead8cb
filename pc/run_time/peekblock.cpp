// Copy a run of bytes from the machine's memory into the program's own.
#include "machine.h"

#include <dos.h>

extern "C" void peekblock(uint16_t segment, uint16_t offset, void *to, size_t bytes)
{
    pc::machine().memory.read_block({segment, offset}, to, bytes);
}
