// kssnap's asciicasts: lines of JSON in the form asciinema plays, times that
// never go back, and output that, played by the distribution's asciinema in a
// real tmux, leaves the last screen of the recording cell for cell.
#include "display/cell_look.h"
#include "display/cp437.h"
#include "recording.h"
#include "run.h"
#include "terminal/writer.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The distribution's player, which the cast must suit.
const char *const asciinema = "/usr/bin/asciinema";

using tmuxtest::Cell;
using tmuxtest::Style;
using tmuxtest::Tmux;

// A framed window in colours, a line of code page 437 text, and the cursor.
pc::Screen framed_screen(const std::string &title)
{
    pc::Screen screen;
    screen.cells.fill(0x0720);
    auto put = [&](int row, int col, uint8_t attribute, uint8_t ch) {
        screen.cells[row * pc::screen_cols + col] = static_cast<uint16_t>(attribute << 8 | ch);
    };
    for (int col = 10; col < 50; col++) {
        put(3, col, 0x1F, 0xCD);
        put(8, col, 0x1F, 0xCD);
        for (int row = 4; row < 8; row++)
            put(row, col, 0x1E, ' ');
    }
    for (size_t i = 0; i < title.size(); i++)
        put(5, 12 + static_cast<int>(i), 0x1E, static_cast<uint8_t>(title[i]));
    const uint8_t shades[] = {0xB0, 0xB1, 0xB2, 0xDB, 0x82, 0xE1, 0xFB};
    for (int i = 0; i < 7; i++)
        put(24, 70 + i, 0x4E, shades[i]);
    put(24, 79, 0x70, 'Z');
    screen.cursor = {6, 12, 6, 7};
    return screen;
}

class Cast : public ::testing::Test {
protected:
    // A recording of three screens and a key, made into a cast.
    void SetUp() override
    {
        std::string text(pc::recording_signature);
        text += pc::format_recorded_screen(0, screens[0], std::nullopt);
        text += pc::format_recorded_screen(400'000, screens[1], screens[0]);
        text += pc::format_recorded_input(800'000, pc::InputEvent::keystroke(0x1C0D));
        text += pc::format_recorded_screen(800'000, screens[2], screens[1]);
        std::ofstream(dir / "run.rec") << text;
        kstest::Outcome outcome = kstest::run(KSSNAP, {dir / "run.rec", cast});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }

    kstest::TempDir dir;
    std::string cast = dir / "run.cast";
    const pc::Screen screens[3] = {framed_screen("First"), framed_screen("Second"), framed_screen("Third one")};
};

// Each line is JSON: the header of version 2 and 80x25, then events of a
// time, "o" and the text, the times never going back.
TEST_F(Cast, IsJsonLinesAsAsciinemaReadsThem)
{
    const char *check = R"(
import json, sys
lines = open(sys.argv[1], encoding='utf-8').read().split('\n')
assert lines[-1] == '', 'no line feed at the end'
header = json.loads(lines[0])
assert header['version'] == 2 and header['width'] == 80 and header['height'] == 25, header
last = 0
for line in lines[1:-1]:
    time, kind, text = json.loads(line)
    assert isinstance(time, float) and kind == 'o' and isinstance(text, str), line
    assert time >= last, 'time goes back at ' + line[:20]
    last = time
print(len(lines) - 2, last)
)";
    kstest::Outcome outcome = kstest::run("/usr/bin/python3", {"-c", check, cast});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "3 0.8\n") << "three screens, the last at 0.8 s";
}

// How a terminal of sixteen colours shows an attribute, as tmux reads it back.
Style style_for(uint8_t attribute)
{
    pc::CellLook look = pc::look_for_attribute(attribute, false, pc::Palette::sixteen);
    Style style;
    style.fg = look.foreground < 0 ? -1 : pc::terminal_colour(look.foreground);
    style.bg = look.background < 0 ? -1 : pc::terminal_colour(look.background);
    style.bold = look.bold;
    style.underline = look.underline;
    style.reverse = look.reverse;
    return style;
}

// The first cell of the pane that is not the screen's, or "" when every one is.
std::string first_difference(Tmux &tmux, const pc::Screen &screen)
{
    std::vector<std::vector<Cell>> cells = tmux.cells();
    for (int row = 0; row < pc::screen_rows; row++)
        for (int col = 0; col < pc::screen_cols; col++) {
            Cell shown{" ", Style{}}; // tmux leaves out the blanks that end a row
            if (row < int(cells.size()) && col < int(cells[row].size()))
                shown = cells[row][col];
            uint16_t cell = screen.cell(row, col);
            Cell expected{pc::cp437_to_utf8(cell & 0xFF), style_for(static_cast<uint8_t>(cell >> 8))};
            if (shown.text != expected.text || !(shown.style == expected.style))
                return "cell " + std::to_string(row) + "," + std::to_string(col) + " shows \"" + shown.text +
                       "\" in " + tmuxtest::describe(shown.style) + ", not \"" + expected.text + "\" in " +
                       tmuxtest::describe(expected.style);
        }
    return "";
}

// asciinema itself plays the cast into a terminal of 80x25 of the cast's
// type (`asciinema cat` writes the events' text as it reads them), and the
// terminal is left with the last screen and its cursor.
TEST_F(Cast, PlayedByAsciinemaInTmuxShowsTheLastScreen)
{
    ASSERT_EQ(access(asciinema, X_OK), 0) << asciinema << " is missing: ./dev test installs it";
    Tmux tmux(80, 25);
    tmux.type(std::string(asciinema) + " cat " + cast + "; sleep 600");
    tmux.keys({"Enter"});
    std::string difference;
    bool shown = tmux.wait_until(
        [&] {
            difference = first_difference(tmux, screens[2]);
            return difference.empty();
        },
        "the last screen");
    EXPECT_TRUE(shown) << difference;
    EXPECT_EQ(tmux.format("#{cursor_y},#{cursor_x}"), "6,12");
}

} // namespace
