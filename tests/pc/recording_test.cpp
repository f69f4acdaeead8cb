// KS_PC_RECORD: the recording's lines read back as the screens and input
// written, screens come no oftener than a display shows them, and a
// headless run of a key script records the same bytes every time, with the
// screens of the programs it starts.
#include "recorder.h"
#include "recording.h"
#include "run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

pc::Screen screen_with(std::initializer_list<std::pair<int, uint16_t>> cells, pc::BiosCursor cursor = {})
{
    pc::Screen screen;
    screen.cells.fill(0x0720);
    for (auto [at, cell] : cells)
        screen.cells[at] = cell;
    screen.cursor = cursor;
    return screen;
}

// ---- The format -----------------------------------------------------------------

TEST(RecordingFormat, ScreensAndInputReadBackAsWritten)
{
    const pc::Screen first = screen_with({{0, 0x1E41}}, {2, 3, 6, 7});
    pc::Screen second = screen_with({{0, 0x1E41}, {81, 0x4F43}, {84, 0x4F44}, {1999, 0x7020}}, {24, 79, 0, 15});
    second.mode = pc::monochrome_mode;
    const std::vector<pc::RecordedInput> inputs = {{10, pc::InputEvent::keystroke(0x1C0D)},
                                                   {20, pc::InputEvent::press(3, 4, 2)},
                                                   {20, pc::InputEvent::move(24, 79, 5)},
                                                   {30, pc::InputEvent::user_break_key()}};
    std::string text(pc::recording_signature);
    text += pc::format_recorded_screen(0, first, std::nullopt);
    for (const pc::RecordedInput &input : inputs)
        text += pc::format_recorded_input(input.time, input.event);
    std::string second_lines = pc::format_recorded_screen(40, second, first);
    text += second_lines;

    pc::Recording recording = pc::parse_recording(text);
    ASSERT_EQ(recording.screens.size(), 2u);
    EXPECT_EQ(recording.screens[0].time, 0);
    EXPECT_EQ(recording.screens[0].screen, first);
    EXPECT_EQ(recording.screens[1].time, 40);
    EXPECT_EQ(recording.screens[1].screen, second);
    ASSERT_EQ(recording.inputs.size(), inputs.size());
    for (size_t i = 0; i < inputs.size(); i++) {
        EXPECT_EQ(recording.inputs[i].time, inputs[i].time) << i;
        EXPECT_EQ(recording.inputs[i].event, inputs[i].event) << i;
    }
    // Only what changed: one run over the two cells between, and the last cell.
    EXPECT_EQ(second_lines, "F 40 7 24 79 0 15\nC 1 1 4F43 0720 0720 4F44\nC 24 79 7020\n");
}

struct BadRecording {
    const char *name;
    const char *text;
    const char *message;
};

void PrintTo(const BadRecording &c, std::ostream *out)
{
    *out << c.name;
}

class RecordingErrors : public ::testing::TestWithParam<BadRecording> {};

TEST_P(RecordingErrors, NameTheLineThatIsWrong)
{
    const BadRecording &c = GetParam();
    try {
        pc::parse_recording(c.text);
        ADD_FAILURE() << "accepted";
    } catch (const pc::RecordingError &e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, RecordingErrors,
    ::testing::Values(
        BadRecording{"NoSignature", "F 0 3 0 0 6 7\n",
                     "not a recording: the first line is not \"ks-recording 1\""},
        BadRecording{"TimeGoesBack", "ks-recording 1\nK 20 1C0D\nK 10 1C0D\n", "line 3 goes back in time"},
        BadRecording{"CellsBeforeAScreen", "ks-recording 1\nC 0 0 0720\n", "line 2 has cells before any screen"},
        BadRecording{"CellsPastTheRow", "ks-recording 1\nF 0 3 0 0 6 7\nC 0 79 0720 0720\n",
                     "line 3 has cells past the end of the row"},
        BadRecording{"ShortCell", "ks-recording 1\nF 0 3 0 0 6 7\nC 0 0 720\n",
                     "line 3 has a cell that is not four hex digits: \"720\""},
        BadRecording{"UnknownMode", "ks-recording 1\nF 0 4 0 0 6 7\n", "line 2 has a mode that is neither 3 nor 7"},
        BadRecording{"PressOffTheScreen", "ks-recording 1\nP 0 25 0 1\n",
                     "line 2 has a number out of range: \"25\""},
        BadRecording{"MissingField", "ks-recording 1\nK 0\n", "line 2 has 1 fields, not 2"},
        BadRecording{"UnknownRecord", "ks-recording 1\nX 0\n", "line 2 is not a record"},
        BadRecording{"NoLineFeedAtTheEnd", "ks-recording 1\nB 0", "line 2 has no line feed at its end"}),
    [](const ::testing::TestParamInfo<BadRecording> &info) { return std::string(info.param.name); });

// ---- The recorder ---------------------------------------------------------------

// Screens offered faster than a display shows them wait, and only the latest
// of them is written, at the earliest time it may have; a screen the same as
// the last is not written again; input comes after the screen it met.
TEST(Recorder, WritesScreensNoOftenerThanADisplayShowsThem)
{
    kstest::TempDir dir;
    std::string path = dir / "recording";
    pc::RecorderState state{};
    {
        pc::Recorder recorder(state, path);
        recorder.open(true);
        constexpr int64_t frame = pc::recorded_screen_interval;
        recorder.screen(screen_with({{0, 0x0741}}), 0);
        recorder.screen(screen_with({{0, 0x0742}}), frame / 4);
        recorder.screen(screen_with({{0, 0x0743}}), frame / 2);
        recorder.input(pc::InputEvent::keystroke(0x1C0D), frame / 2);
        recorder.screen(screen_with({{0, 0x0743}}), 3 * frame);
        recorder.screen(screen_with({{0, 0x0744}}), 4 * frame);
        recorder.flush();
        EXPECT_TRUE(recorder.complete());
    }
    pc::Recording recording = pc::parse_recording(kstest::read_file(path));
    std::vector<std::pair<int64_t, uint16_t>> written;
    for (const pc::RecordedScreen &shown : recording.screens)
        written.emplace_back(shown.time, shown.screen.cells[0]);
    constexpr int64_t frame = pc::recorded_screen_interval;
    EXPECT_EQ(written, (std::vector<std::pair<int64_t, uint16_t>>{{0, 0x0741}, {frame, 0x0743}, {4 * frame, 0x0744}}));
    ASSERT_EQ(recording.inputs.size(), 1u);
    EXPECT_EQ(recording.inputs[0].time, frame) << "not before the screen it came to";
}

// ---- Runs of a program ----------------------------------------------------------

class RecordedRun : public ::testing::Test {
protected:
    // hand_over, headless, with a recording.
    kstest::Outcome run(const std::vector<std::string> &steps, const std::map<std::string, std::string> &env,
                        const std::string &path)
    {
        std::map<std::string, std::string> all = {{"KS_PC", "headless"}, {"KS_RECORD", dir / "steps.txt"},
                                                  {"KS_PC_RECORD", path}};
        for (const auto &[name, value] : env)
            all[name] = value;
        return kstest::run(HAND_OVER, steps, all);
    }

    kstest::TempDir dir;
    // The parent draws, reads a key and starts a child, which draws and reads
    // two keys; then the parent draws again and reads the last key.
    const std::vector<std::string> steps = {"draw:0,0,1E41", "key", "spawn", "draw:2,0,4F43", "key", "--",
                                            "draw:1,0,2E42", "key", "key"};
    const std::map<std::string, std::string> keys = {{"KS_PC_KEYS", "a b c d"}};
};

TEST_F(RecordedRun, IsTheSameByteForByteOnEveryRun)
{
    std::string first = dir / "first", second = dir / "second";
    ASSERT_EQ(run(steps, keys, first).status, 0);
    ASSERT_EQ(run(steps, keys, second).status, 0);
    EXPECT_FALSE(kstest::read_file(first).empty());
    EXPECT_EQ(kstest::read_file(first), kstest::read_file(second));
}

// Each key moves the machine's own time on by the step; the screens follow
// in order, the child's among them, and the last is the screen at the end.
TEST_F(RecordedRun, HasTheChildsScreensAndTheKeysAtTheirSteps)
{
    std::string path = dir / "recording";
    std::map<std::string, std::string> env = keys;
    env["KS_PC_RECORD_STEP"] = "250";
    kstest::Outcome outcome = run(steps, env, path);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    pc::Recording recording = pc::parse_recording(kstest::read_file(path)); // throws if time goes back
    std::vector<int64_t> key_times;
    for (const pc::RecordedInput &input : recording.inputs)
        key_times.push_back(input.time);
    EXPECT_EQ(key_times, (std::vector<int64_t>{250'000, 500'000, 750'000, 1'000'000}));

    auto first_showing = [&](int at, uint16_t cell) -> int64_t {
        for (const pc::RecordedScreen &shown : recording.screens)
            if (shown.screen.cells[at] == cell)
                return shown.time;
        return -1;
    };
    EXPECT_EQ(first_showing(0, 0x1E41), 0);
    int64_t child = first_showing(80, 0x2E42), parent_after = first_showing(160, 0x4F43);
    EXPECT_GE(child, 250'000) << "the child's screen, after the first key";
    EXPECT_GE(parent_after, 750'000) << "the parent's after the child's keys";
    for (size_t i = 1; i < recording.screens.size(); i++)
        EXPECT_GE(recording.screens[i].time - recording.screens[i - 1].time, pc::recorded_screen_interval);
    ASSERT_FALSE(recording.screens.empty());
    const pc::Screen &last = recording.screens.back().screen;
    EXPECT_EQ(last.cells[0], 0x1E41);
    EXPECT_EQ(last.cells[80], 0x2E42);
    EXPECT_EQ(last.cells[160], 0x4F43);
}

// A recording that cannot be written fails the program when it ends, as a
// dump that cannot be written does.
TEST_F(RecordedRun, ThatCannotBeWrittenFailsTheProgram)
{
    kstest::Outcome outcome = run({"draw:0,0,1E41", "key"}, keys, "/dev/full");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "hand_over: KS_PC_RECORD: cannot write \"/dev/full\"\n");
}

} // namespace
