// The I/O ports a text-mode program of the time programs directly: the
// timer's channel 2 and the speaker gate (42h, 43h, 61h), the display's
// status port (3DAh, 3BAh) and the CRT controller's cursor registers
// (3D4h/3D5h, 3B4h/3B5h). Any other port reads FFh, as a port with nothing
// behind it does, and takes writes without effect.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

class Ports {
public:
    uint8_t in(Machine &machine, uint16_t port);
    void out(Machine &machine, uint16_t port, uint8_t value);

private:
    uint8_t crtc_read(Machine &machine, uint8_t index);
    void crtc_write(Machine &machine, uint8_t index, uint8_t value);
    void speaker_changed(Machine &machine);

    uint8_t crtc_index_ = 0;        // the register 3D4h/3B4h selected
    uint16_t divisor_ = 0;          // channel 2's count: the tone is 1,193,180 Hz over it
    uint8_t divisor_low_ = 0;       // the low byte, while the high one is awaited
    bool divisor_high_next_ = false;
    uint8_t gate_ = 0;              // port 61h as written
    uint8_t status_reads_ = 0;      // the display status toggles with each read
    uint8_t gate_reads_ = 0;        // so do 61h's refresh and timer output bits
};

} // namespace pc
