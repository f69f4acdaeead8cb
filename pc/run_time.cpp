// The run time's C calls into the machine: interrupts, memory words, the
// key-waiting test and the speaker.
#include "machine.h"

#include <conio.h>
#include <dos.h>

extern "C" int int86(int intno, union REGS *in, union REGS *out)
{
    REGS r = *in;
    r.x.cflag = 0;
    pc::machine().interrupt(intno, r);
    *out = r;
    return r.x.ax;
}

// The memory calls go through the machine's memory, which wraps the offset
// within its segment as the 8086 does and counts every write that changes
// something, for the machine's idle test.

extern "C" uint16_t peek(uint16_t segment, uint16_t offset)
{
    return pc::machine().memory.read_word({segment, offset});
}

extern "C" void poke(uint16_t segment, uint16_t offset, uint16_t value)
{
    pc::machine().memory.write_word({segment, offset}, value);
}

extern "C" void peekblock(uint16_t segment, uint16_t offset, void *to, size_t bytes)
{
    pc::machine().memory.read_block({segment, offset}, to, bytes);
}

extern "C" void pokeblock(uint16_t segment, uint16_t offset, const void *from, size_t bytes)
{
    pc::machine().memory.write_block({segment, offset}, from, bytes);
}

extern "C" void pokefill(uint16_t segment, uint16_t offset, uint16_t value, size_t words)
{
    pc::machine().memory.fill_words({segment, offset}, value, words);
}

extern "C" int kbhit(void)
{
    return pc::machine().key_waiting() ? 1 : 0;
}

extern "C" void sound(unsigned frequency)
{
    pc::Machine &machine = pc::machine();
    machine.note_change();
    if (machine.speaker.sound(frequency))
        machine.front_end().beep();
    else
        machine.front_end().silence();
}

extern "C" void nosound(void)
{
    pc::Machine &machine = pc::machine();
    machine.note_change();
    machine.speaker.nosound();
    machine.front_end().silence();
}

extern "C" void delay(unsigned milliseconds)
{
    pc::Machine &machine = pc::machine();
    machine.note_change();
    machine.speaker.delay(milliseconds);
    machine.front_end().pause(machine, milliseconds);
}
