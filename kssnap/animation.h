// A recording as a sequence of timed screens to play: cut to the times
// asked for, sped up, equal screens one after another merged into one, and,
// for a picture, the cursor blinking as a VGA blinks it.
#pragma once

#include "recording.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kssnap {

// The part of a recording to play, in microseconds of the recording, and how
// much faster than it went.
struct PlayOptions {
    int64_t from = 0;
    std::optional<int64_t> to;
    double speed = 1;
};

// A screen and when it shows, in microseconds from the start of the play.
struct TimedScreen {
    pc::Screen screen;
    int64_t start = 0, end = 0;
};

// How long the last screen stays after the last thing recorded, when no end
// is asked for, so that a picture that loops rests on it.
inline constexpr int64_t last_screen_hold = 1'000'000;

// How long the VGA's cursor is on, and then off: 8 frames of 70 a second.
inline constexpr int64_t cursor_blink_phase = 8 * 1'000'000 / 70;

// The screens of the recording from options.from to options.to, or to its
// end, last_screen_hold after its last record, when that comes first; each
// starts where the one before ends. Empty when no screen shows in that time.
std::vector<TimedScreen> play(const pc::Recording &recording, const PlayOptions &options);

// The same with the cursor blinking: a screen that shows its cursor is cut
// where the cursor goes off (the cursor hidden then) and on again, by the
// clock of the play, which starts with the cursor on.
std::vector<TimedScreen> with_blinking_cursor(const std::vector<TimedScreen> &screens);

// The screen with its cursor hidden, as the BIOS hides it.
pc::Screen without_cursor(pc::Screen screen);

} // namespace kssnap
