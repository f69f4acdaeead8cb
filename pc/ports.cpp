#include "ports.h"
#include "bios_data.h"
#include "machine.h"
#include "trace.h"
#include "run_time/speaker_calls.h"
#include "video_bios.h"

#include <cstdio>

namespace pc {

namespace {

constexpr uint16_t timer_channel_2 = 0x42, timer_control = 0x43, speaker_gate = 0x61;
constexpr uint16_t colour_crtc = 0x3D4, mono_crtc = 0x3B4;
constexpr uint16_t colour_status = 0x3DA, mono_status = 0x3BA;

// 61h: bit 0 lets the timer's channel 2 run, bit 1 connects it to the
// speaker; the tone sounds while both are set. Bits 4 (memory refresh) and
// 5 (channel 2's output) change as the hardware runs.
constexpr uint8_t gate_and_speaker = 0x03;
constexpr uint8_t refresh_bit = 0x10, timer_output_bit = 0x20;

// The status port: bit 0 while the beam is off the display between lines,
// bit 3 while it returns to the top.
constexpr uint8_t horizontal_retrace = 0x01, vertical_retrace = 0x08;

constexpr uint8_t crtc_cursor_start = 0x0A, crtc_cursor_end = 0x0B;
constexpr uint8_t crtc_cursor_high = 0x0E, crtc_cursor_low = 0x0F;

constexpr uint8_t nothing_there = 0xFF;

bool is_crtc_index(uint16_t port)
{
    return port == colour_crtc || port == mono_crtc;
}

bool is_crtc_data(uint16_t port)
{
    return port == colour_crtc + 1 || port == mono_crtc + 1;
}

void trace_port(uint16_t port)
{
    char what[48];
    std::snprintf(what, sizeof what, "port %04Xh is not emulated", port);
    trace_note(what);
}

// The cursor's place as the CRT controller counts it: characters from the
// start of video memory.
uint16_t cursor_location(const Memory &memory)
{
    BiosCursor cursor = bios_cursor(memory);
    return static_cast<uint16_t>(memory.read_word(bda::page_start) / 2 +
                                 cursor.row * memory.read_word(bda::screen_columns) + cursor.col);
}

// A place the controller was given becomes the BIOS's cursor of the active
// page, which is what the screen shows.
void move_cursor_to(Memory &memory, uint16_t location)
{
    int columns = memory.read_word(bda::screen_columns);
    int cell = location - memory.read_word(bda::page_start) / 2;
    if (columns == 0 || cell < 0)
        return;
    int page = memory.read_byte(bda::active_page) % bda::pages;
    memory.write_word(bda::cursor_position + 2 * page,
                      static_cast<uint16_t>((cell / columns) << 8 | (cell % columns)));
}

} // namespace

uint8_t Ports::in(Machine &machine, uint16_t port)
{
    if (port == colour_status || port == mono_status) {
        status_reads_++;
        return static_cast<uint8_t>((status_reads_ & 1 ? horizontal_retrace : 0) |
                                    (status_reads_ & 2 ? vertical_retrace : 0));
    }
    if (port == speaker_gate) {
        gate_reads_++;
        return static_cast<uint8_t>((gate_ & ~(refresh_bit | timer_output_bit)) | (gate_reads_ & 1 ? refresh_bit : 0) |
                                    (gate_reads_ & 2 ? timer_output_bit : 0));
    }
    if (is_crtc_index(port))
        return crtc_index_;
    if (is_crtc_data(port))
        return crtc_read(machine, crtc_index_);
    trace_port(port);
    return nothing_there;
}

void Ports::out(Machine &machine, uint16_t port, uint8_t value)
{
    if (port == timer_control) {
        // Channel 2, low byte then high byte: the divisor comes next.
        if ((value & 0xC0) == 0x80)
            divisor_high_next_ = false;
        else
            trace_port(port);
    } else if (port == timer_channel_2) {
        if (divisor_high_next_) {
            divisor_ = static_cast<uint16_t>(value << 8 | divisor_low_);
            speaker_changed(machine);
        } else {
            divisor_low_ = value;
        }
        divisor_high_next_ = !divisor_high_next_;
    } else if (port == speaker_gate) {
        gate_ = value;
        speaker_changed(machine);
    } else if (is_crtc_index(port)) {
        crtc_index_ = value;
    } else if (is_crtc_data(port)) {
        crtc_write(machine, crtc_index_, value);
    } else {
        trace_port(port);
    }
}

uint8_t Ports::crtc_read(Machine &machine, uint8_t index)
{
    const Memory &memory = machine.memory;
    uint16_t shape = memory.read_word(bda::cursor_shape);
    switch (index) {
    case crtc_cursor_start:
        return static_cast<uint8_t>(shape >> 8);
    case crtc_cursor_end:
        return static_cast<uint8_t>(shape);
    case crtc_cursor_high:
        return static_cast<uint8_t>(cursor_location(memory) >> 8);
    case crtc_cursor_low:
        return static_cast<uint8_t>(cursor_location(memory));
    default:
        trace_note("the CRT controller's register " + std::to_string(index) + " is not emulated");
        return 0;
    }
}

void Ports::crtc_write(Machine &machine, uint8_t index, uint8_t value)
{
    Memory &memory = machine.memory;
    uint16_t shape = memory.read_word(bda::cursor_shape);
    uint16_t location = cursor_location(memory);
    switch (index) {
    case crtc_cursor_start:
        memory.write_word(bda::cursor_shape, static_cast<uint16_t>(value << 8 | (shape & 0xFF)));
        break;
    case crtc_cursor_end:
        memory.write_word(bda::cursor_shape, static_cast<uint16_t>((shape & 0xFF00) | value));
        break;
    case crtc_cursor_high:
        move_cursor_to(memory, static_cast<uint16_t>(value << 8 | (location & 0xFF)));
        break;
    case crtc_cursor_low:
        move_cursor_to(memory, static_cast<uint16_t>((location & 0xFF00) | value));
        break;
    default:
        trace_note("the CRT controller's register " + std::to_string(index) + " is not emulated");
        break;
    }
}

// A divisor of 0 counts 65536, the lowest tone the timer makes.
void Ports::speaker_changed(Machine &machine)
{
    unsigned tone = 0;
    if ((gate_ & gate_and_speaker) == gate_and_speaker)
        tone = timer_input_hz / (divisor_ == 0 ? 65536u : divisor_);
    if (tone == machine.speaker.state().frequency)
        return;
    if (tone != 0)
        speaker_sound(tone);
    else
        speaker_off();
}

} // namespace pc
