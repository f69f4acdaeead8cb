// The machine's own records in its memory: what a program started on this
// machine shares with the program that started it, besides the video buffer
// and the BIOS data area. A PC keeps such things in memory too (the key
// buffer in the BIOS data area, a driver's state in the driver's own
// segment); here they live in one area of conventional memory that DOS
// programs of the time left alone, below the boot sector's load address.
#pragma once

#include "input_event.h"
#include "memory.h"
#include "speaker.h"

#include <cstdint>
#include <type_traits>

namespace pc {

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
};

// Input not yet taken by a program: events from a front end, oldest first,
// and how far the run's key script has been read.
struct InputState {
    static constexpr uint32_t capacity = 1024;

    uint32_t head;             // the oldest event
    uint32_t count;
    uint32_t script_next;      // the next event of the key script
    uint32_t reserved;
    uint64_t script_hash;      // which script that is
    InputEvent events[capacity];
};

// Who made the machine and how the run stands.
struct MachineHeader {
    static constexpr char signature[8] = {'K', 'S', '-', 'P', 'C', 0, 1, 0};

    char mark[8];              // the signature, once the machine is made
    uint64_t token;            // a random number, handed on with the memory
    int32_t run_ended;         // nonzero: a program ended the run with this status
    int32_t reserved;
};

struct SharedState {
    MachineHeader header;
    MouseState mouse;
    SpeakerState speaker;
    InputState input;
};

static_assert(std::is_trivially_copyable_v<SharedState>);
static_assert(std::is_trivially_copyable_v<InputEvent>);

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
