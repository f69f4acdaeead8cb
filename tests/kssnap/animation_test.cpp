// kssnap's animations: a recording played as timed screens (cut, sped up,
// equal screens merged, the cursor blinking), and the GIF it writes, decoded
// with giflib, frame by frame against kssnap's still pictures.
#include "animation.h"
#include "png_file.h"
#include "recording.h"
#include "run.h"
#include "screen_dump.h"
#include "snapshot.h"

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A screen of blanks with one cell set, and the cursor at the top left as
// an underline, or hidden.
pc::Screen screen_with(uint16_t cell, bool cursor)
{
    pc::Screen screen;
    screen.cells.fill(0x0720);
    screen.cells[0] = cell;
    screen.cursor = cursor ? pc::BiosCursor{0, 0, 6, 7} : pc::BiosCursor{0, 0, 0x20, 0};
    return screen;
}

struct Shown {
    uint16_t cell;
    int64_t start, end;
    bool cursor;
    bool operator==(const Shown &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Shown &s)
{
    return out << std::hex << s.cell << std::dec << " " << s.start << "-" << s.end << (s.cursor ? " cursor" : "");
}

std::vector<Shown> shown_of(const std::vector<kssnap::TimedScreen> &screens)
{
    std::vector<Shown> shown;
    for (const kssnap::TimedScreen &s : screens)
        shown.push_back({s.screen.cells[0], s.start, s.end, s.screen.shown_cursor().has_value()});
    return shown;
}

// Three screens without a cursor, the middle one twice over, and a key.
pc::Recording three_screens()
{
    pc::Recording recording;
    recording.screens = {{0, screen_with(0x0741, false)},
                         {1'000'000, screen_with(0x0742, false)},
                         {1'500'000, screen_with(0x0742, false)},
                         {2'000'000, screen_with(0x0743, false)}};
    recording.inputs = {{2'500'000, pc::InputEvent::keystroke(0x1C0D)}};
    return recording;
}

struct PlayCase {
    const char *name;
    kssnap::PlayOptions options;
    std::vector<Shown> expected;
};

void PrintTo(const PlayCase &c, std::ostream *out)
{
    *out << c.name;
}

class Play : public ::testing::TestWithParam<PlayCase> {};

TEST_P(Play, CutsSpeedsUpAndMergesEqualScreens)
{
    EXPECT_EQ(shown_of(kssnap::play(three_screens(), GetParam().options)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, Play,
    ::testing::Values(
        PlayCase{"Whole", {}, {{0x0741, 0, 1'000'000, false}, {0x0742, 1'000'000, 2'000'000, false},
                               {0x0743, 2'000'000, 2'500'000 + kssnap::last_screen_hold, false}}},
        PlayCase{"FromTheMiddleOfAScreen", {.from = 1'200'000, .to = 2'200'000},
                 {{0x0742, 0, 800'000, false}, {0x0743, 800'000, 1'000'000, false}}},
        PlayCase{"TwiceAsFast", {.to = 2'000'000, .speed = 2},
                 {{0x0741, 0, 500'000, false}, {0x0742, 500'000, 1'000'000, false}}},
        PlayCase{"AfterTheEnd", {.from = 9'000'000, .to = 9'500'000}, {}}),
    [](const ::testing::TestParamInfo<PlayCase> &info) { return std::string(info.param.name); });

// The cursor is on for a phase and off for the next, by the clock of the
// play; a screen without a cursor is not cut.
TEST(Blinking, CutsScreensThatShowTheCursor)
{
    constexpr int64_t phase = kssnap::cursor_blink_phase;
    std::vector<kssnap::TimedScreen> screens = {{screen_with(0x0741, true), 0, 2 * phase + phase / 2},
                                                {screen_with(0x0742, false), 2 * phase + phase / 2, 5 * phase}};
    EXPECT_EQ(shown_of(kssnap::with_blinking_cursor(screens)),
              (std::vector<Shown>{{0x0741, 0, phase, true},
                                  {0x0741, phase, 2 * phase, false},
                                  {0x0741, 2 * phase, 2 * phase + phase / 2, true},
                                  {0x0742, 2 * phase + phase / 2, 5 * phase, false}}));
}

// ---- The GIF --------------------------------------------------------------------

// The frames of a GIF file, each drawn onto what the frames before left, in
// the colours of its palette, with its delay in hundredths of a second.
struct DecodedFrame {
    kssnap::Picture picture;
    int delay = 0;
};

std::vector<DecodedFrame> decode_gif(const std::string &path)
{
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (!gif)
        return {};
    std::vector<DecodedFrame> frames;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, kssnap::image_width);
    EXPECT_EQ(gif->SHeight, kssnap::image_height);
    kssnap::Picture canvas;
    for (int i = 0; i < gif->ImageCount; i++) {
        const SavedImage &image = gif->SavedImages[i];
        const ColorMapObject *map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc &desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; y++)
            for (int x = 0; x < desc.Width; x++) {
                GifColorType c = map->Colors[image.RasterBits[y * desc.Width + x]];
                canvas.pixels[(desc.Top + y) * kssnap::image_width + desc.Left + x] = {c.Red, c.Green, c.Blue};
            }
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        frames.push_back({canvas, control.DelayTime});
    }
    DGifCloseFile(gif, &error);
    return frames;
}

// kssnap's still picture of a screen, through its dump.
kssnap::Picture still_picture(const kstest::TempDir &dir, const pc::Screen &screen)
{
    std::string dump = dir / "still.txt", png = dir / "still.png";
    std::ofstream(dump) << pc::format_screen_dump(screen);
    kstest::Outcome outcome = kstest::run(KSSNAP, {dump, png});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return kssnap::read_png(png);
}

class GifOfRecording : public ::testing::Test {
protected:
    // The recording's text, with every screen given whole.
    std::string write_recording(const pc::Recording &recording)
    {
        std::string text(pc::recording_signature);
        for (const pc::RecordedScreen &shown : recording.screens)
            text += pc::format_recorded_screen(shown.time, shown.screen, std::nullopt);
        for (const pc::RecordedInput &input : recording.inputs)
            text += pc::format_recorded_input(input.time, input.event);
        std::string path = dir / "run.rec";
        std::ofstream(path) << text;
        return path;
    }

    kstest::TempDir dir;
};

// Each frame, decoded, is kssnap's still picture of the screen then, the
// cursor on or off, for as long as the screen showed; equal screens are one
// frame.
TEST_F(GifOfRecording, FramesAreTheStillPicturesOfTheScreens)
{
    constexpr int64_t phase = kssnap::cursor_blink_phase; // 114,285 us
    static_assert(phase == 114'285);
    pc::Recording recording;
    recording.screens = {{0, screen_with(0x1E41, false)},
                         {4 * phase, screen_with(0x1E41, false)},
                         {8 * phase, screen_with(0x4F42, true)}};
    recording.inputs = {{12 * phase, pc::InputEvent::keystroke(0x1C0D)}};
    std::string gif = dir / "run.gif";
    // To 10 phases: the cursor on for one, off for the next.
    kstest::Outcome outcome = kstest::run(KSSNAP, {"--to", "1.142850", write_recording(recording), gif});
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    std::vector<DecodedFrame> frames = decode_gif(gif);
    ASSERT_EQ(frames.size(), 3u);
    kssnap::Picture first = still_picture(dir, screen_with(0x1E41, false));
    kssnap::Picture cursor_on = still_picture(dir, screen_with(0x4F42, true));
    kssnap::Picture cursor_off = still_picture(dir, kssnap::without_cursor(screen_with(0x4F42, true)));
    EXPECT_TRUE(frames[0].picture.pixels == first.pixels);
    EXPECT_EQ(frames[0].delay, 91) << "two equal screens, one frame of 914,280 us";
    EXPECT_TRUE(frames[1].picture.pixels == cursor_on.pixels);
    EXPECT_EQ(frames[1].delay, 12) << "to 1.03 s, rounded";
    EXPECT_TRUE(frames[2].picture.pixels == cursor_off.pixels);
    EXPECT_EQ(frames[2].delay, 11) << "to 1.14 s, rounded";
    EXPECT_FALSE(cursor_on.pixels == cursor_off.pixels) << "the cursor shows in the picture";
}

// A screen shown for longer than one frame of GIF can last goes on in
// further frames, so that the animation keeps its length.
TEST_F(GifOfRecording, AScreenLongerThanAFrameCanBeKeepsItsTime)
{
    pc::Recording recording;
    recording.screens = {{0, screen_with(0x1E41, false)}, {700'000'000, screen_with(0x1E42, false)}};
    std::string gif = dir / "long.gif";
    kstest::Outcome outcome = kstest::run(KSSNAP, {"--to", "701", write_recording(recording), gif});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<DecodedFrame> frames = decode_gif(gif);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].delay, 65535);
    EXPECT_EQ(frames[1].delay, 70000 - 65535);
    EXPECT_TRUE(frames[1].picture.pixels == frames[0].picture.pixels);
    EXPECT_EQ(frames[2].delay, 100);
    EXPECT_TRUE(frames[2].picture.pixels == still_picture(dir, screen_with(0x1E42, false)).pixels);
}

struct BadCall {
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *message;
};

void PrintTo(const BadCall &c, std::ostream *out)
{
    *out << c.name;
}

class GifCalls : public GifOfRecording, public ::testing::WithParamInterface<BadCall> {};

TEST_P(GifCalls, AreRefusedWithAMessage)
{
    const BadCall &c = GetParam();
    std::string recording = write_recording(three_screens());
    std::vector<std::string> args = c.args;
    for (std::string &arg : args)
        if (arg == "REC")
            arg = recording;
        else if (arg == "OUT")
            arg = dir / "out.gif";
    kstest::Outcome outcome = kstest::run(KSSNAP, args);
    std::string message = c.message;
    if (size_t at = message.find("REC"); at != std::string::npos)
        message.replace(at, 3, recording);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), message);
}

INSTANTIATE_TEST_SUITE_P(
    Kssnap, GifCalls,
    ::testing::Values(BadCall{"SpeedOfZero", {"--speed", "0", "REC", "OUT"}, 2, "kssnap: --speed needs a factor above 0"},
                      BadCall{"FromWithoutSeconds", {"REC", "OUT", "--from"}, 2,
                              "kssnap: --from needs a number of seconds"},
                      BadCall{"EndBeforeStart", {"--from", "2", "--to", "1", "REC", "OUT"}, 2,
                              "kssnap: --to must come after --from"},
                      BadCall{"OptionsForAPicture", {"--speed", "2", "REC", "out.png"}, 2,
                              "kssnap: --from, --to and --speed are for a recording made into a .gif or .cast"},
                      BadCall{"NothingInTheTime", {"--from", "60", "REC", "OUT"}, 1,
                              "kssnap: REC: no screen in the time asked for"},
                      BadCall{"GifInAFolderThatIsNotThere", {"REC", "/nonexistent/out.gif"}, 1,
                              "kssnap: cannot write /nonexistent/out.gif: No such file or directory"},
                      BadCall{"CastInAFolderThatIsNotThere", {"REC", "/nonexistent/out.cast"}, 1,
                              "kssnap: cannot write /nonexistent/out.cast"}),
    [](const ::testing::TestParamInfo<BadCall> &info) { return std::string(info.param.name); });

} // namespace
