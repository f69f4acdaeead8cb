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

namespace {

constexpr uint32_t segment_size = 0x10000;

// Whether bytes from offset on stay inside their segment, so that they lie at
// consecutive linear addresses.
bool within_segment(uint16_t offset, size_t bytes)
{
    return offset + bytes <= segment_size;
}

uint8_t peek_byte(const pc::Memory &memory, uint16_t segment, size_t offset)
{
    return memory.read_byte(pc::linear(segment, static_cast<uint16_t>(offset)));
}

void poke_byte(pc::Memory &memory, uint16_t segment, size_t offset, uint8_t value)
{
    memory.write_byte(pc::linear(segment, static_cast<uint16_t>(offset)), value);
}

} // namespace

// A word at offset FFFFh takes its high byte from offset 0 of the same
// segment, as on the 8086.
extern "C" uint16_t peek(uint16_t segment, uint16_t offset)
{
    const pc::Memory &memory = pc::machine().memory;
    if (offset != 0xFFFF)
        return memory.read_word(pc::linear(segment, offset));
    return static_cast<uint16_t>(peek_byte(memory, segment, 0) << 8 | peek_byte(memory, segment, offset));
}

// A word that changes is a change the program made, which the machine's
// idle test must see.
extern "C" void poke(uint16_t segment, uint16_t offset, uint16_t value)
{
    pc::Machine &machine = pc::machine();
    pc::Memory &memory = machine.memory;
    if (offset != 0xFFFF) {
        uint32_t address = pc::linear(segment, offset);
        if (memory.read_word(address) != value) {
            memory.write_word(address, value);
            machine.note_change();
        }
        return;
    }
    if (peek(segment, offset) != value)
        machine.note_change();
    poke_byte(memory, segment, offset, static_cast<uint8_t>(value));
    poke_byte(memory, segment, 0, static_cast<uint8_t>(value >> 8));
}

extern "C" void peekblock(uint16_t segment, uint16_t offset, void *to, size_t bytes)
{
    const pc::Memory &memory = pc::machine().memory;
    if (within_segment(offset, bytes)) {
        memory.read_bytes(pc::linear(segment, offset), to, bytes);
        return;
    }
    auto *out = static_cast<uint8_t *>(to);
    for (size_t i = 0; i < bytes; i++)
        out[i] = peek_byte(memory, segment, offset + i);
}

extern "C" void pokeblock(uint16_t segment, uint16_t offset, const void *from, size_t bytes)
{
    pc::Memory &memory = pc::machine().memory;
    if (within_segment(offset, bytes)) {
        memory.write_bytes(pc::linear(segment, offset), from, bytes);
        return;
    }
    auto *in = static_cast<const uint8_t *>(from);
    for (size_t i = 0; i < bytes; i++)
        poke_byte(memory, segment, offset + i, in[i]);
}

extern "C" void pokefill(uint16_t segment, uint16_t offset, uint16_t value, size_t words)
{
    pc::Memory &memory = pc::machine().memory;
    if (within_segment(offset, 2 * words)) {
        memory.fill_words(pc::linear(segment, offset), value, words);
        return;
    }
    for (size_t i = 0; i < words; i++) {
        poke_byte(memory, segment, offset + 2 * i, static_cast<uint8_t>(value));
        poke_byte(memory, segment, offset + 2 * i + 1, static_cast<uint8_t>(value >> 8));
    }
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
