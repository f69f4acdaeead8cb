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

// A word at offset FFFFh takes its high byte from offset 0 of the same
// segment, as on the 8086.
extern "C" uint16_t peek(uint16_t segment, uint16_t offset)
{
    const pc::Memory &memory = pc::machine().memory;
    uint8_t low = memory.read_byte(pc::linear(segment, offset));
    uint8_t high = memory.read_byte(pc::linear(segment, static_cast<uint16_t>(offset + 1)));
    return static_cast<uint16_t>(high << 8 | low);
}

extern "C" void poke(uint16_t segment, uint16_t offset, uint16_t value)
{
    if (peek(segment, offset) != value)
        pc::machine().note_change();
    pc::Memory &memory = pc::machine().memory;
    memory.write_byte(pc::linear(segment, offset), static_cast<uint8_t>(value));
    memory.write_byte(pc::linear(segment, static_cast<uint16_t>(offset + 1)), static_cast<uint8_t>(value >> 8));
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
}

extern "C" void nosound(void)
{
    pc::machine().note_change();
    pc::machine().speaker.nosound();
}

extern "C" void delay(unsigned milliseconds)
{
    pc::Machine &machine = pc::machine();
    machine.note_change();
    machine.speaker.delay(milliseconds);
    machine.front_end().pause(machine, milliseconds);
}
