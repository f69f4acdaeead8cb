#include "dos_services.h"
#include "machine.h"
#include "trace.h"
#include "program_interrupts.h"

#include <array>
#include <cstdlib>

namespace pc {

namespace {

using DosFunction = void (*)(Machine &, REGS &, SegmentRegisters &);

// What function 30h reports: DOS 5.00 from Microsoft (OEM FFh).
constexpr uint8_t dos_major = 5, dos_minor = 0, dos_oem = 0xFF;

// Function 25h: the vector in AL leads to the handler at DS:DX, which must
// be the program's own code; one in the machine's memory cannot run here.
void set_vector(Machine &, REGS &r, SegmentRegisters &s)
{
    if (!is_pseudo_segment(s.ds)) {
        trace_note("int 21h function 25h: a handler in the machine's memory cannot run");
        return;
    }
    InterruptHandler handler;
    handler.plain = reinterpret_cast<void (*)()>(far_pointer(s.ds, r.x.dx));
    set_program_vector(r.h.al, handler);
}

// Function 35h: the handler of the vector in AL, in ES:BX.
void get_vector(Machine &, REGS &r, SegmentRegisters &s)
{
    InterruptHandler handler = program_vector(r.h.al);
    void *code = handler.plain ? reinterpret_cast<void *>(handler.plain) : reinterpret_cast<void *>(handler.variadic);
    FarAddress at = far_address_of(code);
    s.es = at.segment;
    r.x.bx = at.offset;
}

void get_date(Machine &machine, REGS &r, SegmentRegisters &)
{
    DateTime now = machine.clock.now();
    r.x.cx = static_cast<uint16_t>(now.year);
    r.h.dh = static_cast<uint8_t>(now.month);
    r.h.dl = static_cast<uint8_t>(now.day);
    r.h.al = static_cast<uint8_t>(now.weekday);
}

// Reading the time is a poll: headless, the clock moves on to the next
// tick; in a terminal the screen is shown as it is now.
void get_time(Machine &machine, REGS &r, SegmentRegisters &)
{
    machine.front_end().pump(machine);
    DateTime now = machine.clock.now();
    r.h.ch = static_cast<uint8_t>(now.hour);
    r.h.cl = static_cast<uint8_t>(now.minute);
    r.h.dh = static_cast<uint8_t>(now.second);
    r.h.dl = static_cast<uint8_t>(now.hundredths);
    machine.clock.tick_on_poll();
}

void get_version(Machine &, REGS &r, SegmentRegisters &)
{
    r.h.al = dos_major;
    r.h.ah = dos_minor;
    r.h.bh = dos_oem;
    r.h.bl = 0;
    r.x.cx = 0;
}

// The program ends as exit() ends it: the machine dumps the screen and
// gives the terminal back.
void end_program(Machine &, REGS &r, SegmentRegisters &)
{
    std::exit(r.h.al);
}

struct Function {
    uint8_t number;
    DosFunction run;
};

constexpr std::array functions{
    Function{0x01, dos_console}, Function{0x02, dos_console}, Function{0x06, dos_console},
    Function{0x07, dos_console}, Function{0x08, dos_console}, Function{0x09, dos_console},
    Function{0x0A, dos_console}, Function{0x0B, dos_console}, Function{0x0C, dos_console},
    Function{0x25, set_vector},  Function{0x2A, get_date},    Function{0x2C, get_time},
    Function{0x30, get_version}, Function{0x35, get_vector},  Function{0x4C, end_program},
};

} // namespace

void dos_services(Machine &machine, REGS &r, SegmentRegisters &s)
{
    for (const Function &function : functions) {
        if (function.number == r.h.ah) {
            function.run(machine, r, s);
            return;
        }
    }
    trace_unknown(0x21, r.h.ah);
    r.x.flags |= carry_flag;
}

} // namespace pc
