/*
 * Answers interrupt 1Ah from the machine's clock: timer_bios picks a helper by AH, and each helper
 * fills the caller's registers. The tick-count and time reads call tick_on_poll after reading, so
 * a program waiting on the clock sees it move on; the date read does not.
 */
#include "timer_bios.h"
#include "machine.h"
#include "trace.h"

namespace pc {

namespace {

uint8_t bcd(int value)
{
    // Keeps only the last two decimal digits, tens in the high nibble: bcd(59) gives 59h, and
    // bcd(123) gives 23h.
    return static_cast<uint8_t>((value / 10 % 10) << 4 | value % 10);
}

// A program that times itself by the clock, between its reads, shows what
// it drew meanwhile (the front end shows the screen at most so often).
void read_tick_count(Machine &machine, REGS &r)
{
    // The pump comes before the read, so a program timing itself shows what it has drawn so far.
    machine.front_end().pump(machine);
    uint32_t ticks = machine.clock.tick_count();
    r.x.cx = static_cast<uint16_t>(ticks >> 16);
    r.x.dx = static_cast<uint16_t>(ticks);
    r.h.al = machine.clock.take_midnight_flag() ? 1 : 0;
    machine.clock.tick_on_poll();
}

void read_rtc_time(Machine &machine, REGS &r)
{
    DateTime now = machine.clock.now();
    r.h.ch = bcd(now.hour);
    r.h.cl = bcd(now.minute);
    r.h.dh = bcd(now.second);
    r.h.dl = 0;
    r.x.flags &= static_cast<uint16_t>(~carry_flag);
    machine.clock.tick_on_poll();
}

void read_rtc_date(Machine &machine, REGS &r)
{
    DateTime now = machine.clock.now();
    r.h.ch = bcd(now.year / 100);
    r.h.cl = bcd(now.year % 100);
    r.h.dh = bcd(now.month);
    r.h.dl = bcd(now.day);
    r.x.flags &= static_cast<uint16_t>(~carry_flag);
}

} // namespace

void timer_bios(Machine &machine, REGS &r)
{
    switch (r.h.ah) {
    case 0x00:
        read_tick_count(machine, r);
        break;
    case 0x01:
        // CX is the high word and DX the low word, matching the 00h read.
        machine.clock.set_tick_count(static_cast<uint32_t>(r.x.cx) << 16 | r.x.dx);
        break;
    case 0x02:
        read_rtc_time(machine, r);
        break;
    case 0x04:
        read_rtc_date(machine, r);
        break;
    default:
        trace_unknown(0x1A, r.h.ah);
        break;
    }
}

} // namespace pc
