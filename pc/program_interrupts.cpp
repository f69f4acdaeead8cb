#include "program_interrupts.h"
#include "machine.h"
#include "trace.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>

namespace pc {

namespace {

constexpr int tick_vector = 0x1C, bios_break_vector = 0x1B, dos_break_vector = 0x23;

// The machine's own handlers, in both of the forms a program may call them in.
void bios_tick() {}
void bios_tick_variadic(...) {}
void no_handler() {}
void no_handler_variadic(...) {}

// DOS's break handler: ^C at the cursor, and the program ends.
void dos_break()
{
    for (char c : {'^', 'C', '\r', '\n'}) {
        REGS r{};
        r.h.ah = 0x0E;
        r.h.al = static_cast<uint8_t>(c);
        machine().interrupt(0x10, r);
    }
    std::exit(break_status);
}
void dos_break_variadic(...)
{
    dos_break();
}

InterruptHandler machine_handler(int number)
{
    if (number == tick_vector)
        return {bios_tick, bios_tick_variadic};
    if (number == dos_break_vector)
        return {dos_break, dos_break_variadic};
    return {no_handler, no_handler_variadic};
}

std::array<InterruptHandler, 256> program_vectors{};
bool served = false;

volatile sig_atomic_t call_depth = 0;
volatile sig_atomic_t held = 0;
volatile sig_atomic_t delivering = 0;
volatile sig_atomic_t break_waiting = 0;
std::atomic<uint64_t> latest_tick{0};
std::atomic<uint64_t> ticks_taken{0};

// Ticks the handler is owed, called one by one; a tick that comes while it
// runs is taken by the same loop. A handler left as the machine's owes
// nothing.
void take_ticks()
{
    if (!program_handles(tick_vector)) {
        ticks_taken = latest_tick.load();
        return;
    }
    while (ticks_taken.load() < latest_tick.load()) {
        ticks_taken++;
        call_interrupt_handler(program_vectors[tick_vector]);
    }
}

// The BIOS calls 1Bh at Ctrl-Break; the machine's own 1Bh has DOS call 23h.
void take_break()
{
    break_waiting = 0;
    if (program_handles(bios_break_vector))
        call_interrupt_handler(program_vectors[bios_break_vector]);
    else
        call_interrupt_handler(program_vector(dos_break_vector));
}

} // namespace

InterruptHandler program_vector(int number)
{
    const InterruptHandler &own = program_vectors[static_cast<uint8_t>(number)];
    return own.plain || own.variadic ? own : machine_handler(number);
}

// Setting a vector back to the machine's handler (as a program restores
// what getvect gave it) leaves it to the machine.
void set_program_vector(int number, InterruptHandler handler)
{
    auto index = static_cast<uint8_t>(number);
    if (!machine_calls_vector(index))
        trace_note("vector " + std::to_string(index) +
                             " is set, but the machine calls only the timer tick's (1Ch) and the break's (1Bh, 23h)");
    if (handler == machine_handler(index) || (!handler.plain && !handler.variadic))
        handler = {};
    if (index == tick_vector)
        ticks_taken = latest_tick.load();
    program_vectors[index] = handler;
}

bool program_handles(int number)
{
    const InterruptHandler &own = program_vectors[static_cast<uint8_t>(number)];
    return own.plain || own.variadic;
}

void call_interrupt_handler(const InterruptHandler &handler)
{
    if (handler.variadic)
        handler.variadic();
    else if (handler.plain)
        handler.plain();
}

bool machine_calls_vector(int number)
{
    return number == tick_vector || number == bios_break_vector || number == dos_break_vector;
}

void serve_program_interrupts()
{
    served = true;
}

bool program_interrupts_served()
{
    return served;
}

MachineCall::MachineCall()
{
    call_depth = call_depth + 1;
}

MachineCall::~MachineCall()
{
    call_depth = call_depth - 1;
    if (call_depth == 0)
        take_program_interrupts();
}

void hold_program_interrupts()
{
    held = 1;
}

void release_program_interrupts()
{
    held = 0;
    if (call_depth == 0)
        take_program_interrupts();
}

// From the timer's signal the handler is called at once, as a PC's timer
// interrupts the program, unless the machine runs or the program holds
// interrupts.
void program_ticks_passed(uint64_t tick_index)
{
    latest_tick = tick_index;
    if (call_depth == 0 && !held && !delivering) {
        delivering = 1;
        take_ticks();
        delivering = 0;
    }
}

void program_tick_count_set(uint64_t tick_index)
{
    latest_tick = tick_index;
    ticks_taken = tick_index;
}

bool user_break()
{
    if (break_waiting)
        return false;
    break_waiting = 1;
    return true;
}

void take_program_interrupts()
{
    if (held || delivering)
        return;
    delivering = 1;
    take_ticks();
    delivering = 0;
    if (break_waiting)
        take_break();
}

} // namespace pc
