// KS_PC_RECORD: the machine writes the run down as it goes (recording.h has
// the format). Each program on the machine appends to the one recording;
// what was last written is kept in the machine's memory, so that a program
// started on the machine goes on from the screen its parent left, and the
// parent from its child's.
#pragma once

#include "display/screen.h"
#include "input_event.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace pc {

// The least time between two screens of a recording: as often as a display
// shows frames.
inline constexpr int64_t recorded_screen_interval = 1'000'000 / 60;

struct RecorderState {
    int64_t last_time;        // of the last record written
    int64_t screen_time;      // of the last screen written
    uint32_t screens;         // screens written so far
    uint32_t waiting;         // 1: a screen came too soon after the last, and waits
    Screen shown;             // the last screen written
    Screen held;              // the screen that waits
};
static_assert(std::is_trivially_copyable_v<RecorderState>);

class Recorder {
public:
    Recorder(RecorderState &state, std::string path) : state_(state), path_(std::move(path)) {}
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    bool active() const { return !path_.empty(); }

    // Open the recording: a machine that starts afresh begins it anew, a
    // program started on a machine appends to it.
    void open(bool fresh_machine);

    // The screen at time: written when it differs from the last one and
    // enough time has passed since; else it waits for a later call.
    void screen(const Screen &screen, int64_t time);

    // Write the screen that waits, if any, at the earliest time it may have.
    void flush();

    // An input event taken at time; the screen that waits comes before it.
    void input(const InputEvent &event, int64_t time);

    // Every line was written: false once any could not be (a full disk),
    // which the machine reports when the program ends.
    bool complete() const { return complete_; }

private:
    void write_screen(const Screen &screen, int64_t time);
    void write(const std::string &text);
    int64_t after_last(int64_t time) const { return time < state_.last_time ? state_.last_time : time; }

    RecorderState &state_;
    std::string path_;
    int fd_ = -1;
    bool complete_ = true;
};

} // namespace pc
