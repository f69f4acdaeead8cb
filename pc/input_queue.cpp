#include "input_queue.h"

#include <utility>

namespace pc {

uint64_t script_hash(const std::vector<InputEvent> &script)
{
    // FNV-1a over each event's fields (not its padding), and the count.
    uint64_t hash = 0xCBF29CE484222325u;
    auto mix = [&hash](uint64_t value) {
        hash ^= value;
        hash *= 0x100000001B3u;
    };
    mix(script.size());
    for (const InputEvent &e : script) {
        mix(static_cast<uint64_t>(e.kind));
        mix(e.key);
        mix(e.row);
        mix(e.col);
        mix(e.buttons);
    }
    return hash;
}

InputQueue::InputQueue(InputState &state, std::vector<InputEvent> script)
    : state_(state), script_(std::move(script))
{
}

void InputQueue::start()
{
    state_.head = 0;
    state_.count = 0;
    state_.script_next = 0;
    state_.script_hash = script_hash(script_);
}

size_t InputQueue::script_left() const
{
    // A place beyond the end (memory a program wrote over) reads as the end.
    return state_.script_next < script_.size() ? script_.size() - state_.script_next : 0;
}

const InputEvent &InputQueue::front() const
{
    if (script_left() > 0)
        return script_[state_.script_next];
    return state_.events[state_.head % InputState::capacity];
}

void InputQueue::pop_front()
{
    if (script_left() > 0) {
        state_.script_next++;
    } else if (state_.count > 0) {
        state_.head = (state_.head + 1) % InputState::capacity;
        state_.count--;
    }
}

void InputQueue::push_back(const InputEvent &event)
{
    if (state_.count >= InputState::capacity)
        return;
    state_.events[(state_.head + state_.count) % InputState::capacity] = event;
    state_.count++;
}

} // namespace pc
