// pokeb: write the byte at segment:offset.
#include "machine.h"
#include "program_interrupts.h"

#include <dos.h>

extern "C" void pokeb(unsigned segment, unsigned offset, unsigned char value)
{
    pc::MachineCall call;
    // As in peekb, segment and offset are cut to 16 bits first, so offset 10005h writes at offset
    // 5.
    pc::machine().memory.write_byte(pc::linear(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset)), value);
}
