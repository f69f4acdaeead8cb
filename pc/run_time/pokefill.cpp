// Fill a run of words of the machine's memory with one value.
#include "machine.h"

#include <dos.h>

extern "C" void pokefill(uint16_t segment, uint16_t offset, uint16_t value, size_t words)
{
    pc::machine().memory.fill_words({segment, offset}, value, words);
}
