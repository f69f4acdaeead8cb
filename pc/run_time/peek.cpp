// Read a word of the machine's memory. Every memory call goes through the
// machine's memory, which wraps the offset within its segment as the 8086
// does.
#include "machine.h"

#include <dos.h>

extern "C" uint16_t peek(uint16_t segment, uint16_t offset)
{
    return pc::machine().memory.read_word({segment, offset});
}
