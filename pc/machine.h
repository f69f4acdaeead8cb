// The emulated PC: memory, BIOS services, mouse driver, input and a front end.
#pragma once

#include "dos_console.h"
#include "front_end.h"
#include "input_event.h"
#include "input_queue.h"
#include "memory.h"
#include "mouse.h"
#include "settings.h"
#include "speaker.h"

#include <dos.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pc {

class Machine {
public:
    // A machine on memory: fresh memory is set up as at power-on from the
    // settings; memory handed on by a parent program is taken as it stands.
    Machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end, Memory memory = Memory());

    const Settings &settings() const { return settings_; }
    FrontEnd &front_end() { return *front_end_; }

    // Raise software interrupt number with registers r, which receive the result.
    void interrupt(int number, REGS &r);

    // Something happened that no write to the memory shows (input from the
    // user, a program started on this machine), or the program let time
    // pass: its next poll is not idle.
    void note_change() { events_++; }

    // The console's key-waiting test. Mouse presses and moves ahead of the
    // next key reach the mouse driver here, one press per look.
    bool key_waiting();

    // The BIOS keyboard read: the next key, waiting for one.
    uint16_t read_key();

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

private:
    void power_on(const Settings &settings);
    std::optional<InputEvent> next_input_of(InputEvent::Kind kind) const;
    bool take_mouse_moves(bool presses_wanted);
    void take_look(std::vector<uint8_t> &look) const;
    bool idle_poll(bool came_back_at_once);

    Settings settings_;
    std::unique_ptr<FrontEnd> front_end_;
    uint64_t events_ = 1;                            // events noted so far
    uint64_t seen_events_ = 0;                       // events when the key test last looked
    std::vector<uint8_t> last_look_, new_look_;      // the drivers' records then, and now
    std::chrono::steady_clock::time_point polled_{}; // when it returned
};

// The machine this program runs on, started from the environment on first use.
Machine &machine();

// Replace the machine by a new one: what tests use to start afresh.
Machine &install_machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end);

} // namespace pc
