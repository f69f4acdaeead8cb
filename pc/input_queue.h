// The machine's input: the run's key script, then what a front end or a test
// brings in, oldest first. It lives in the machine's memory, so a program
// started on the machine reads on from where its parent stopped, and its
// parent from where it stopped.
#pragma once

#include "input_event.h"
#include "shared_state.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

// Identifies a key script, so that programs sharing a machine can tell they
// read the same one.
uint64_t script_hash(const std::vector<InputEvent> &script);

class InputQueue {
public:
    // The queue keeps its place in state; script is this program's copy of the
    // run's key script.
    InputQueue(InputState &state, std::vector<InputEvent> script);

    // Empty the queue and start the script from its beginning, as when the
    // machine starts.
    void start();

    // The reader's side: one process at a time, the program that runs. The
    // next event is a copy, read once from memory that another process may
    // write: look at it through one call of front().
    bool empty() const { return script_left() == 0 && queued() == 0; }
    size_t size() const { return script_left() + queued(); }
    InputEvent front() const;
    void pop_front();
    // The next event is the key script's, not one a front end brought.
    bool front_is_scripted() const { return script_left() > 0; }
    // The event index places behind the next (index below size()).
    InputEvent at(size_t index) const;

    // Queue an event after everything else, and wake a reader sleeping for
    // input. When the queue is full, the event is lost, as a PC's keyboard
    // buffer loses keys typed into a full buffer. One writer at a time,
    // which may be another process than the reader.
    void push_back(const InputEvent &event);

    // The reader sleeps until an event is queued, in this process or another.
    void sleep_until_queued();

    // The reader sleeps in sleep_until_queued, having seen every event
    // queued so far: nothing it shows will change until the next event.
    bool reader_asleep() const;

    // No reader sleeps: a program that died asleep is not taken for the next.
    void forget_reader();

private:
    size_t script_left() const;
    size_t script_left(uint32_t next) const;
    uint32_t queued() const;

    InputState &state_;
    std::vector<InputEvent> script_;
};

} // namespace pc
