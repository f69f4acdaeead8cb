// A recording of a run: the screens a view showed, each with its time, and
// the input the programs took, as text that the machine appends to and that
// kssnap reads.
//
// The first line is "ks-recording 1". Every line after it is one record,
// its time first: microseconds since the machine started, never less than
// the time of the record before it.
//
//   F TIME MODE ROW COL START END   a screen: the video mode (7, or 3 for
//                                   any colour mode) and the BIOS cursor of
//                                   page 0 (row, column, start and end scan
//                                   lines), followed by the lines of the
//                                   cells that differ from the screen before
//   C ROW COL CELL...               cells of one row from column COL on, each
//                                   four hex digits: the attribute, then the
//                                   character; the first screen is taken to
//                                   follow one whose cells are all 0000
//   K TIME KEY                      a key taken: four hex digits, the scan
//                                   code, then the character code
//   P TIME ROW COL BUTTONS          a mouse press on a cell (bit 0 left,
//   M TIME ROW COL BUTTONS          bit 1 right, bit 2 middle); a move to a
//                                   cell with these buttons held after it
//   B TIME                          the user's break (Ctrl-Break)
//
// Screens come at most 60 a second. All numbers but the cells and the key
// are decimal.
#pragma once

#include "display/screen.h"
#include "input_event.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

inline constexpr std::string_view recording_signature = "ks-recording 1\n";

// One screen of a recording and when it showed.
struct RecordedScreen {
    int64_t time = 0;
    Screen screen;
};

// One input event and when a program took it.
struct RecordedInput {
    int64_t time = 0;
    InputEvent event;
};

struct Recording {
    std::vector<RecordedScreen> screens;
    std::vector<RecordedInput> inputs;
};

struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lines of a screen shown at time, after the screen before it (none for
// the first).
std::string format_recorded_screen(int64_t time, const Screen &screen, const std::optional<Screen> &before);

// The line of an input event taken at time.
std::string format_recorded_input(int64_t time, const InputEvent &event);

// Read a whole recording; throws RecordingError naming the line that is
// wrong, or the times that go back.
Recording parse_recording(std::string_view text);

} // namespace pc
