/*
 * Turns screens and inputs into recording lines, keeping what was written in the shared
 * RecorderState, not in the Recorder itself. open must come first: until it sets fd_, write does
 * nothing. A screen that comes too soon is held and written later, by flush, a later screen or an
 * input, at the earliest time the interval allows.
 */
#include "recorder.h"
#include "recording.h"
#include "setting_files.h"
#include "write_all.h"

#include <fcntl.h>
#include <unistd.h>

namespace pc {

Recorder::~Recorder()
{
    if (fd_ >= 0)
        close(fd_);
}

void Recorder::open(bool fresh_machine)
{
    if (!active())
        return;
    if (fresh_machine)
        state_ = RecorderState{};
    SettingFile file = open_setting_file(path_, O_WRONLY | O_CREAT | O_APPEND | (fresh_machine ? O_TRUNC : 0));
    fd_ = file.fd;
    if (fd_ < 0)
        complete_ = false;
    else if (fresh_machine)
        write(std::string(recording_signature));
}

void Recorder::screen(const Screen &screen, int64_t time)
{
    if (!active())
        return;
    // Example, with the interval of 16666: a screen was shown at 1000 and one is held; a screen at
    // 20000 flushes the held one at 17666, then itself waits until 34332.
    if (state_.waiting && time >= state_.screen_time + recorded_screen_interval)
        flush();
    const Screen &latest = state_.waiting ? state_.held : state_.shown;
    if (state_.screens > 0 && screen == latest)
        return;
    if (state_.screens == 0 || time >= state_.screen_time + recorded_screen_interval) {
        state_.waiting = 0;
        write_screen(screen, time);
    } else {
        state_.held = screen;
        state_.waiting = 1;
    }
}

void Recorder::flush()
{
    if (!active() || !state_.waiting)
        return;
    state_.waiting = 0;
    write_screen(state_.held, state_.screen_time + recorded_screen_interval);
}

void Recorder::input(const InputEvent &event, int64_t time)
{
    if (!active())
        return;
    flush();
    time = after_last(time);
    state_.last_time = time;
    write(format_recorded_input(time, event));
}

void Recorder::write_screen(const Screen &screen, int64_t time)
{
    time = after_last(time);
    // The first screen has no before, so it is diffed against a blank screen.
    std::optional<Screen> before;
    if (state_.screens > 0)
        before = state_.shown;
    write(format_recorded_screen(time, screen, before));
    state_.shown = screen;
    state_.screens++;
    state_.screen_time = state_.last_time = time;
}

void Recorder::write(const std::string &text)
{
    if (fd_ >= 0 && !write_all(fd_, text))
        complete_ = false;
}

} // namespace pc
