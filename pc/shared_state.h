// The machine's own records in its memory: what a program started on this
// machine shares with the program that started it, besides the video buffer
// and the BIOS data area. A PC keeps such things in memory too (the key
// buffer in the BIOS data area, a driver's state in the driver's own
// segment); here they live in one area of conventional memory that DOS
// programs of the time left alone, below the boot sector's load address.
#pragma once

#include "clock.h"
#include "input_event.h"
#include "memory.h"
#include "recorder.h"
#include "speaker.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace pc {

// What the mouse driver counts of one button: presses and releases since
// the program last asked (33h functions 05h and 06h), and where the last
// of each was.
struct ButtonRecord {
    uint16_t presses, press_x, press_y;
    uint16_t releases, release_x, release_y;
};

// The mouse driver's state.
struct MouseState {
    uint8_t installed;
    uint8_t press_fresh;       // a press delivered since the last look at the input
    uint8_t hardware_pointer;
    uint8_t reserved;
    int16_t counter;           // the pointer shows while this is 0
    uint16_t x, y;             // virtual coordinates
    uint16_t held;             // buttons down until changed again
    uint16_t pressed;          // a press not yet read
    uint16_t screen_mask;
    uint16_t cursor_mask;
    uint16_t min_x, max_x;     // where the pointer may go (functions 07h and 08h)
    uint16_t min_y, max_y;
    int16_t mickeys_x;         // motion since the program last asked (function 0Bh)
    int16_t mickeys_y;
    uint16_t mickeys_per_8_x;  // motion per 8 virtual pixels (function 0Fh)
    uint16_t mickeys_per_8_y;
    ButtonRecord buttons[3];   // left, right, middle
};

// Input not yet taken by a program: events from a front end, oldest first,
// and how far the run's key script has been read. Two processes may use the
// ring at once (a parent serving a web view brings input to the child that
// reads it): only the reader moves head, only the writer moves tail, both
// counting on past the capacity and wrapping at 2^32.
struct InputState {
    static constexpr uint32_t capacity = 1024;
    static_assert((uint64_t{1} << 32) % capacity == 0);

    uint32_t head;             // events taken so far
    uint32_t tail;             // events queued so far; a futex word, woken at each one
    uint32_t script_next;      // the next event of the key script
    uint32_t reserved;
    uint64_t script_hash;      // which script that is
    uint64_t sleeper;          // while the reader sleeps for input: 1 << 32 | the tail it saw; else 0
    InputEvent events[capacity];
};

// Who made the machine and how the run stands.
struct MachineHeader {
    static constexpr char signature[8] = {'K', 'S', '-', 'P', 'C', 0, 1, 0};

    char mark[8];              // the signature, once the machine is made
    uint64_t token;            // a random number, handed on with the memory
    static constexpr uint32_t own_view = 0, web_view = 1;

    int32_t run_ended;         // nonzero: a program ended the run with this status
    uint32_t view;             // what shows the machine to the user: the first program's web view, or its own
};

struct SharedState {
    MachineHeader header;
    MouseState mouse;
    SpeakerState speaker;
    InputState input;
    ClockState clock;
    RecorderState recorder;
};

static_assert(std::is_trivially_copyable_v<SharedState>);
static_assert(std::is_trivially_copyable_v<InputEvent>);

// A value of the area read exactly once. Another process holding the memory
// file may change it at any moment, so a value that is checked and then
// used must be one read, kept in the reader's own memory: the compiler may
// not go back to the area for it.
template <typename T> T read_once(const T &shared)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, &shared, sizeof value);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return value;
}

// Linear address of the area, at 0060:0000.
inline constexpr uint32_t shared_state_address = 0x600;
static_assert(shared_state_address + sizeof(SharedState) <= 0x7C00);
static_assert(shared_state_address % alignof(SharedState) == 0);

inline SharedState &shared_state(Memory &memory)
{
    return memory.object<SharedState>(shared_state_address);
}

inline const SharedState &shared_state(const Memory &memory)
{
    return memory.object<SharedState>(shared_state_address);
}

} // namespace pc
