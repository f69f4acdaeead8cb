// The emulated PC: memory, BIOS services, mouse driver, input and a front end.
#pragma once

#include "clock.h"
#include "dos_console.h"
#include "far_pointers.h"
#include "front_end.h"
#include "input_event.h"
#include "input_queue.h"
#include "memory.h"
#include "mouse.h"
#include "ports.h"
#include "recorder.h"
#include "settings.h"
#include "speaker.h"

#include <dos.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pc {

// The flags a service sets in REGS's flags word.
inline constexpr uint16_t carry_flag = 0x0001;
inline constexpr uint16_t zero_flag = 0x0040;

class Machine {
public:
    // A machine on memory: fresh memory is set up as at power-on from the
    // settings; memory handed on by a parent program is taken as it stands.
    Machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end, Memory memory = Memory());

    const Settings &settings() const { return settings_; }
    FrontEnd &front_end() { return *front_end_; }

    // Raise software interrupt number with registers r, and the segment
    // registers s where the service takes an address from them; both
    // receive the result. The flags come back with the interrupt flag set
    // and the carry and zero flags as the service leaves them, cflag
    // nonzero when the carry is set.
    void interrupt(int number, REGS &r);
    void interrupt(int number, REGS &r, SegmentRegisters &s);

    // With KS_PC_TRACE=1, say on standard error what a porter should know
    // is missing, once for each text in this machine's run (trace.h words
    // the notes).
    void trace_once(const std::string &what);

    // Something happened that no write to the memory shows (input from the
    // user, a program started on this machine), or the program let time
    // pass: its next poll is not idle.
    void note_change() { events_++; }

    // The console's key-waiting test. Mouse presses ahead of the next key reach
    // the mouse driver here, one per look.
    bool key_waiting() { return next_key().has_value(); }

    // The same look, giving the key that waits (left waiting), as the
    // BIOS's function 01h does.
    std::optional<uint16_t> next_key();

    // The BIOS keyboard read: the next key, waiting for one.
    uint16_t read_key();

    // A call of the mouse driver looks at the input as a key test does:
    // moves and presses reach the driver. A status call (buttons, presses,
    // releases, motion) is a poll, idle like a key test when the program
    // polls the mouse alone.
    void mouse_look(bool status_poll);

    // Console output goes on while the program neither polls nor waits (a
    // long computation printing its progress): let the front end show it,
    // at most as often as a screen refreshes.
    void show_output();

    // Let milliseconds of time pass on purpose, as the run time's delay
    // does: the machine's own clock moves, or the front end waits them out.
    void pass_time(unsigned milliseconds);

    // Nothing to read and nothing will come. Ends the run with status 124
    // unless the front end (a test's) has other plans: this program, and
    // every program on this machine that waits for it.
    [[noreturn]] void end_for_want_of_input();

    // A program started on this machine ended the run: end this program too,
    // the same way.
    void follow_run_end();

    // This program was started by another, on that program's machine.
    bool started_on_parent_machine() const { return memory.handed_on(); }

    // What a program this one starts needs to join the machine.
    MachineHandle handle() const;

    uint8_t video_mode() const;

    // The screen dump, written to the dump file when one is set; false, with
    // a message, when it could not be written.
    bool write_dump() const;

    Memory memory; // first: the devices below keep their state in it
    MouseDriver mouse;
    InputQueue input;
    Speaker speaker;
    ConsoleState console;
    MachineClock clock;
    Ports ports;
    Recorder recorder;

    // The screen as the views show it goes into the recording, when there
    // is one, at its time.
    void record_screen();

private:
    void power_on(const Settings &settings);
    std::optional<InputEvent> next_input_of(InputEvent::Kind kind) const;
    bool take_mouse_moves(bool presses_wanted);
    void take_mouse_press();
    void take_break_keys();
    bool mouse_input_behind_keys() const;
    void set_keys_aside();
    void take_look(std::vector<uint8_t> &look) const;
    bool idle_poll(bool came_back_at_once);
    InputEvent take_input();
    void wait_while_idle();

    Settings settings_;
    std::unique_ptr<FrontEnd> front_end_;
    uint64_t events_ = 1;                            // events noted so far
    uint64_t seen_events_ = 0;                       // events when the key test last looked
    std::vector<uint8_t> last_look_, new_look_;      // the drivers' records then, and now
    std::chrono::steady_clock::time_point polled_{}; // when it returned
    std::chrono::steady_clock::time_point output_shown_{}; // when show_output last let the front end show
    std::set<std::string> traced_;                   // what KS_PC_TRACE has named
    int mouse_polls_alone_ = INT_MAX;                // mouse status calls since the last key test, if any
    std::deque<uint16_t> keys_aside_;                // keys typed while the program polls the mouse alone
};

// The machine this program runs on, started from the environment on first use.
Machine &machine();

// Replace the machine by a new one: what tests use to start afresh.
Machine &install_machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end);

} // namespace pc
