#include "input_queue.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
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
    state_.tail = 0;
    state_.sleeper = 0;
    state_.script_next = 0;
    state_.script_hash = script_hash(script_);
}

// The place in the script, read once: one beyond the end (memory a program
// wrote over) reads as the end.
size_t InputQueue::script_left(uint32_t next) const
{
    return next < script_.size() ? script_.size() - next : 0;
}

size_t InputQueue::script_left() const
{
    return script_left(read_once(state_.script_next));
}

namespace {

using Counter = std::atomic_ref<uint32_t>;

// The ring's counters are read in the other process too: the writer's tail
// is published after its event, the reader's head after taking one.
uint32_t load(const uint32_t &counter)
{
    return Counter(const_cast<uint32_t &>(counter)).load(std::memory_order_acquire);
}

void store(uint32_t &counter, uint32_t value)
{
    Counter(counter).store(value, std::memory_order_release);
}

constexpr uint64_t asleep = uint64_t{1} << 32;

} // namespace

uint32_t InputQueue::queued() const
{
    // More than the ring holds only when a program wrote over the counters:
    // read as full rather than beyond it.
    return std::min(load(state_.tail) - read_once(state_.head), InputState::capacity);
}

InputEvent InputQueue::front() const
{
    uint32_t next = read_once(state_.script_next);
    if (script_left(next) > 0)
        return script_[next];
    return read_once(state_.events[read_once(state_.head) % InputState::capacity]);
}

InputEvent InputQueue::at(size_t index) const
{
    uint32_t next = read_once(state_.script_next);
    size_t left = script_left(next);
    if (index < left)
        return script_[next + index];
    auto place = static_cast<uint32_t>(read_once(state_.head) + (index - left));
    return read_once(state_.events[place % InputState::capacity]);
}

void InputQueue::pop_front()
{
    uint32_t next = read_once(state_.script_next);
    if (script_left(next) > 0) {
        state_.script_next = next + 1;
        return;
    }
    uint32_t head = read_once(state_.head);
    if (load(state_.tail) != head)
        store(state_.head, head + 1);
}

void InputQueue::push_back(const InputEvent &event)
{
    uint32_t tail = read_once(state_.tail);
    if (tail - load(state_.head) >= InputState::capacity)
        return;
    state_.events[tail % InputState::capacity] = event;
    store(state_.tail, tail + 1);
    // The tail is the futex word: a reader asleep on the old value wakes.
    syscall(SYS_futex, &state_.tail, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void InputQueue::sleep_until_queued()
{
    std::atomic_ref<uint64_t> sleeper(state_.sleeper);
    for (;;) {
        uint32_t seen = load(state_.tail);
        if (seen != state_.head)
            break;
        sleeper.store(asleep | seen, std::memory_order_release);
        // Returns at once when the tail moved since it was seen.
        syscall(SYS_futex, &state_.tail, FUTEX_WAIT, seen, nullptr, nullptr, 0);
    }
    sleeper.store(0, std::memory_order_release);
}

void InputQueue::forget_reader()
{
    std::atomic_ref<uint64_t>(state_.sleeper).store(0, std::memory_order_release);
}

bool InputQueue::reader_asleep() const
{
    uint64_t sleeper = std::atomic_ref<uint64_t>(const_cast<uint64_t &>(state_.sleeper)).load(std::memory_order_acquire);
    return sleeper == (asleep | state_.tail);
}

} // namespace pc
