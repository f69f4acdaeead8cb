/*
 * Turns a recording's screens into screens timed on the play's clock. play clips each recorded
 * screen to the span from its own time to the next screen's time, bounded by from and to, and maps
 * both ends through the speed. with_blinking_cursor then cuts each screen that shows its cursor
 * into blink phases. Both build their lists through append_merged, which drops spans of no length
 * and lets a screen equal to the one just before, and touching it, lengthen that one.
 */
#include "animation.h"

#include <algorithm>
#include <cmath>

namespace kssnap {

namespace {

// Takes each list's last element as its latest; 0 when the recording holds nothing.
int64_t last_record_time(const pc::Recording &recording)
{
    int64_t last = 0;
    if (!recording.screens.empty())
        last = recording.screens.back().time;
    if (!recording.inputs.empty())
        last = std::max(last, recording.inputs.back().time);
    return last;
}

// A screen after one the same lengthens that one instead.
void append_merged(std::vector<TimedScreen> &screens, const TimedScreen &next)
{
    // At a high speed two recorded times can round to the same played time, giving an empty span.
    if (next.end <= next.start)
        return;
    if (!screens.empty() && screens.back().screen == next.screen && screens.back().end == next.start)
        screens.back().end = next.end;
    else
        screens.push_back(next);
}

} // namespace

pc::Screen without_cursor(pc::Screen screen)
{
    screen.cursor.start |= 0x20;
    return screen;
}

std::vector<TimedScreen> play(const pc::Recording &recording, const PlayOptions &options)
{
    int64_t from = options.from;
    int64_t recording_end = last_record_time(recording) + last_screen_hold;
    int64_t to = options.to ? std::min(*options.to, recording_end) : recording_end;
    auto played = [&](int64_t time) {
        // Played time counts from options.from: with from 2'000'000 and speed 2, a screen recorded
        // at 3'000'000 plays at 500'000.
        return static_cast<int64_t>(std::llround(static_cast<double>(time - from) / options.speed));
    };
    std::vector<TimedScreen> screens;
    const auto &recorded = recording.screens;
    for (size_t i = 0; i < recorded.size(); i++) {
        // A screen recorded before from starts the play at from, so the first one shown is the one
        // in place then.
        int64_t start = std::max(recorded[i].time, from);
        // The last screen has no successor and runs to to; any later end is cut back to to.
        int64_t end = std::min(i + 1 < recorded.size() ? recorded[i + 1].time : to, to);
        if (start < end)
            append_merged(screens, {recorded[i].screen, played(start), played(end)});
    }
    return screens;
}

std::vector<TimedScreen> with_blinking_cursor(const std::vector<TimedScreen> &screens)
{
    std::vector<TimedScreen> blinking;
    for (const TimedScreen &shown : screens) {
        if (!shown.screen.shown_cursor()) {
            append_merged(blinking, shown);
            continue;
        }
        pc::Screen off = without_cursor(shown.screen);
        for (int64_t start = shown.start; start < shown.end;) {
            // Phases are counted from the play's time 0 rather than from the screen's start, so
            // the blink keeps its beat across screens; with a phase of 114'285, a start of 200'000
            // is phase 1, off, ending at 228'570.
            int64_t phase = start / cursor_blink_phase;
            int64_t end = std::min((phase + 1) * cursor_blink_phase, shown.end);
            append_merged(blinking, {phase % 2 == 0 ? shown.screen : off, start, end});
            start = end;
        }
    }
    return blinking;
}

} // namespace kssnap
