// showcase's welcome screen in a real terminal of other types and sizes: the
// same cells whatever the terminal type, centred in a larger terminal, and a
// notice of the size needed in a smaller one until it grows.
#include "tmux.h"

#include "display/cell_look.h"
#include "terminal/writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using tmuxtest::Cell;
using tmuxtest::Style;
using tmuxtest::Tmux;

// Without a mouse driver, so that no pointer is drawn into the screen.
const std::string showcase = std::string("cd ") + SHOWCASE_DIR + " && KS_PC_MOUSE=0 ";

// The 80x25 screen as a headless run dumps it: each cell's character and
// attribute.
struct Screen {
    std::vector<std::vector<std::string>> text;
    std::vector<std::vector<int>> attributes;
};

std::vector<std::string> utf8_characters(const std::string &line)
{
    std::vector<std::string> characters;
    for (size_t i = 0; i < line.size();) {
        size_t length = 1;
        while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80)
            length++;
        characters.push_back(line.substr(i, length));
        i += length;
    }
    return characters;
}

// The welcome screen, taken once from a headless showcase that has run out
// of input.
const Screen &welcome_screen()
{
    static const Screen screen = [] {
        Tmux tmux(80, 25);
        std::string dump = tmux.file("welcome.txt");
        tmux.type(showcase + "KS_PC=headless KS_PC_KEYS= KS_PC_DUMP=" + dump + " ./showcase; echo dumped=$?");
        tmux.keys({"Enter"});
        tmux.wait_for_text("dumped=124");
        Screen s;
        std::ifstream in(dump);
        std::string line;
        for (int row = 0; row < 25 && std::getline(in, line); row++)
            s.text.push_back(utf8_characters(line));
        std::getline(in, line);
        for (int row = 0; row < 25 && std::getline(in, line); row++) {
            s.attributes.emplace_back();
            for (size_t i = 0; i + 1 < line.size(); i += 2)
                s.attributes.back().push_back(std::stoi(line.substr(i, 2), nullptr, 16));
        }
        return s;
    }();
    return screen;
}

// How a terminal with that palette shows an attribute, as tmux reads it back.
Style style_for(int attribute, pc::Palette palette)
{
    pc::CellLook look = pc::look_for_attribute(static_cast<uint8_t>(attribute), false, palette);
    Style style;
    style.fg = look.foreground < 0 ? -1 : pc::terminal_colour(look.foreground);
    style.bg = look.background < 0 ? -1 : pc::terminal_colour(look.background);
    style.bold = look.bold;
    style.underline = look.underline;
    style.reverse = look.reverse;
    return style;
}

// The first cell of the pane that is not as it should be, or "" when every
// one is: the welcome screen with its top left at (top, left), and blanks in
// the terminal's own colours around it.
std::string first_difference(Tmux &tmux, int top, int left, pc::Palette palette)
{
    const Screen &welcome = welcome_screen();
    std::vector<std::vector<Cell>> cells = tmux.cells();
    int rows = std::stoi(tmux.format("#{pane_height}")), cols = std::stoi(tmux.format("#{pane_width}"));
    for (int row = 0; row < rows; row++)
        for (int col = 0; col < cols; col++) {
            Cell shown{" ", Style{}}; // tmux leaves out the blanks that end a row
            if (row < int(cells.size()) && col < int(cells[row].size()))
                shown = cells[row][col];
            Cell expected{" ", Style{}};
            int r = row - top, c = col - left;
            if (r >= 0 && r < 25 && c >= 0 && c < 80)
                expected = {welcome.text.at(r).at(c), style_for(welcome.attributes.at(r).at(c), palette)};
            if (shown.text != expected.text || !(shown.style == expected.style))
                return "cell " + std::to_string(row) + "," + std::to_string(col) + " shows \"" + shown.text +
                       "\" in " + tmuxtest::describe(shown.style) + ", not \"" + expected.text + "\" in " +
                       tmuxtest::describe(expected.style);
        }
    return "";
}

// Wait until the pane shows the welcome screen at (top, left).
::testing::AssertionResult shows_welcome(Tmux &tmux, int top, int left, pc::Palette palette)
{
    std::string difference;
    bool shown = tmux.wait_until(
        [&] {
            difference = first_difference(tmux, top, left, palette);
            return difference.empty();
        },
        "the welcome screen at " + std::to_string(top) + "," + std::to_string(left));
    if (shown)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
}

void start_showcase(Tmux &tmux, const std::string &term)
{
    tmux.type(showcase + "TERM=" + term + " KS_PC=terminal ./showcase");
    tmux.keys({"Enter"});
}

struct TerminalType {
    const char *name, *term;
    pc::Palette palette; // what its terminfo entry says it can show
};

void PrintTo(const TerminalType &type, std::ostream *out)
{
    *out << type.term;
}

class WelcomeScreenOn : public ::testing::TestWithParam<TerminalType> {};

// Every terminal type shows the same characters in every cell, and the
// colours or attributes the type has: vt100 and vt102 have no colours, and
// pad their strings with delays that must not reach the screen as text.
TEST_P(WelcomeScreenOn, EveryCellAsTheTerminalCanShowIt)
{
    const TerminalType &type = GetParam();
    Tmux tmux(80, 25);
    start_showcase(tmux, type.term);
    EXPECT_TRUE(shows_welcome(tmux, 0, 0, type.palette));
}

INSTANTIATE_TEST_SUITE_P(
    Types, WelcomeScreenOn,
    ::testing::Values(TerminalType{"Xterm", "xterm", pc::Palette::eight},
                      TerminalType{"Xterm256", "xterm-256color", pc::Palette::sixteen},
                      TerminalType{"Vt100", "vt100", pc::Palette::none},
                      TerminalType{"Vt102", "vt102", pc::Palette::none}),
    [](const ::testing::TestParamInfo<TerminalType> &info) { return std::string(info.param.name); });

TEST(WelcomeScreenSize, LargerTerminalShowsItCentred)
{
    Tmux tmux(120, 40);
    start_showcase(tmux, "xterm-256color");
    EXPECT_TRUE(shows_welcome(tmux, 7, 20, pc::Palette::sixteen));
}

// A terminal too small shows one line of what it needs, in its middle, and
// nothing of the screen; each resize shows the notice or the whole screen.
TEST(WelcomeScreenSize, SmallerTerminalShowsANoticeThenTheScreenOnceLargeEnough)
{
    struct Step {
        int cols, rows;
        const char *notice; // or the screen, centred at top, left
        int top, left;
    } steps[] = {
        {60, 20, "showcase needs at least 80x25; this terminal is 60x20", 0, 0},
        {80, 25, nullptr, 0, 0},
        {100, 24, "showcase needs at least 80x25; this terminal is 100x24", 0, 0},
        {100, 31, nullptr, 3, 10},
    };
    Tmux tmux(steps[0].cols, steps[0].rows);
    start_showcase(tmux, "xterm-256color");
    for (const Step &step : steps) {
        SCOPED_TRACE(std::to_string(step.cols) + "x" + std::to_string(step.rows));
        tmux.resize(step.cols, step.rows);
        if (!step.notice) {
            EXPECT_TRUE(shows_welcome(tmux, step.top, step.left, pc::Palette::sixteen));
            continue;
        }
        std::string line = std::string(step.notice);
        EXPECT_TRUE(tmux.wait_until([&] { return tmux.screen().find(line) != std::string::npos; }, line));
        std::string screen = tmux.screen();
        EXPECT_EQ(screen.find("Main Menu"), std::string::npos) << screen;
        EXPECT_EQ(tmux.rows().at((step.rows - 1) / 2).find(line), size_t((step.cols - line.size()) / 2))
            << "the notice in the middle of the terminal";
    }
}

} // namespace
