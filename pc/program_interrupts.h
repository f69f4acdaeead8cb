// The program's own interrupt handlers and when the machine calls them: the
// timer tick's (1Ch) at each tick, the user's break's (1Bh, 23h) when the
// user breaks, as a PC calls them. Never while the machine itself runs (the
// BIOS and DOS run with interrupts off): what comes then is taken when the
// outermost call into the machine returns, or where the machine waits.
#pragma once

#include <cstdint>

namespace pc {

// A handler as the program declared it: in C a function of unstated
// parameters, in C++ one of (...) or of no parameters. It is called through
// the type it was given as.
struct InterruptHandler {
    void (*plain)() = nullptr;
    void (*variadic)(...) = nullptr;

    bool operator==(const InterruptHandler &) const = default;
};

// The vector table as the program sees it: its own handler where it set
// one, else the machine's, which may be called to chain to it (the timer
// tick's does nothing; the break's ends the program as DOS does).
InterruptHandler program_vector(int number);
void set_program_vector(int number, InterruptHandler handler);
bool program_handles(int number);
void call_interrupt_handler(const InterruptHandler &handler);

// The handlers the machine calls, for a KS_PC_TRACE note on the others.
bool machine_calls_vector(int number);

// The status a program ends with when the user breaks and it does not
// handle the break: as a program that the shell's Ctrl-C ends.
inline constexpr int break_status = 130;

// The program is built with the DOS run time: the tick count follows real
// time where the front end does, and the terminal's Ctrl-C is the user's
// break rather than the end of the program.
void serve_program_interrupts();
bool program_interrupts_served();

// A call into the machine, from its start to its end: ticks and breaks that
// come meanwhile wait for the outermost one to return.
class MachineCall {
public:
    MachineCall();
    ~MachineCall();
    MachineCall(const MachineCall &) = delete;
    MachineCall &operator=(const MachineCall &) = delete;
};

// disable() and enable(): ticks and breaks wait while held, and are taken
// when released.
void hold_program_interrupts();
void release_program_interrupts();

// The clock has come to tick number tick_index: the tick handler is owed
// the ticks since the last. Safe in a signal handler, which calls it.
void program_ticks_passed(uint64_t tick_index);

// The tick count was set: the ticks it skips are owed to nobody.
void program_tick_count_set(uint64_t tick_index);

// The user breaks (Ctrl-Break, or the terminal's Ctrl-C in a program built
// with the DOS run time). Returns false, changing nothing, when a break is
// still waiting to be taken: the program does not reach the machine, and a
// second Ctrl-C should end it. Safe in a signal handler.
bool user_break();

// A point where the machine may call the program's handlers: what waits is
// taken now, unless held.
void take_program_interrupts();

} // namespace pc
