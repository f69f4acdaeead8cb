// The screen writer: the bytes that bring a terminal from one frame to the
// next, with xterm's strings, checked byte for byte.
#include "terminal/writer.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using pc::Screen;
using pc::ScreenWriter;
using pc::TerminalStrings;

// xterm's strings, as its terminfo entry has them.
TerminalStrings xterm()
{
    TerminalStrings s;
    s.cup = "\033[%i%p1%d;%p2%dH";
    s.hpa = "\033[%i%p1%dG";
    s.vpa = "\033[%i%p1%dd";
    s.cuf = "\033[%p1%dC";
    s.cub = "\033[%p1%dD";
    s.cuu = "\033[%p1%dA";
    s.cud = "\033[%p1%dB";
    s.cuf1 = "\033[C";
    s.cub1 = "\b";
    s.cr = "\r";
    s.clear = "\033[H\033[2J";
    s.sgr0 = "\033(B\033[m";
    s.setaf = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    s.setab = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    s.bold = "\033[1m";
    s.smul = "\033[4m";
    s.rev = "\033[7m";
    s.civis = "\033[?25l";
    s.cnorm = "\033[?12l\033[?25h";
    s.cvvis = "\033[?12;25h";
    s.colours = 256;
    s.auto_margins = true;
    s.newline_glitch = true;
    return s;
}

// BIOS cursor shapes for the terminal's three cursors: the colour mode's
// underline, a block of half the cell, and off (bit 5 of the start line).
constexpr int normal_shape[2] = {6, 7}, block_shape[2] = {0, 7}, hidden_shape[2] = {0x20, 7};

void shape(Screen &f, const int (&lines)[2])
{
    f.cursor.start = lines[0];
    f.cursor.end = lines[1];
}

// A screen of light grey blanks on black, the cursor hidden.
Screen blank_screen()
{
    Screen f;
    f.cells.fill(0x0720);
    shape(f, hidden_shape);
    return f;
}

void put(Screen &f, int row, int col, uint16_t cell)
{
    f.cells[row * pc::screen_cols + col] = cell;
}

class ScreenWriterTest : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }

    // A writer that has already shown a blank screen.
    static ScreenWriter shown_blank(TerminalStrings strings = xterm())
    {
        ScreenWriter writer(std::move(strings));
        writer.resize(25, 80);
        writer.update(blank_screen());
        return writer;
    }
};

TEST_F(ScreenWriterTest, PcColoursBecomeTerminalColours)
{
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; pc++)
        EXPECT_EQ(pc::terminal_colour(pc), expected[pc]) << pc;
}

// The first update clears the terminal and writes every cell, each row
// reached by one absolute move after the last column's pending wrap; a
// second one of the same frame writes nothing.
TEST_F(ScreenWriterTest, StartUpPaintsEverythingOnceThenNothing)
{
    ScreenWriter writer(xterm());
    writer.resize(25, 80);
    std::string paint = writer.update(blank_screen());
    std::string row(80, ' ');
    std::string expected = "\033[0m\033[H\033[2J\033[37;40m" + row;
    for (int r = 1; r < 25; r++)
        expected += "\033[" + std::to_string(r + 1) + ";1H" + row;
    expected += "\033[?25l";
    EXPECT_EQ(paint, expected);
    EXPECT_EQ(writer.update(blank_screen()), "");
}

// Only what changed, its colours in one SGR, and the shortest way there.
TEST_F(ScreenWriterTest, WritesOnlyChangedCellsWithTheShortestMoves)
{
    struct Change {
        int row, col;
        uint16_t cell;
    };
    struct Case {
        const char *what;
        std::vector<Change> changes;
        const char *expected;
    } cases[] = {
        {"one cell: an absolute move, both colours in one SGR", {{5, 10, 0x1E41}}, "\033[6;11H\033[93;44mA"},
        {"the next cell needs no move and no colour", {{5, 10, 0x1E41}, {5, 11, 0x1E42}},
         "\033[6;11H\033[93;44mAB"},
        {"a gap in the same colours is written again", {{5, 10, 0x0741}, {5, 12, 0x0742}}, "\033[6;11HA B"},
        {"a gap in other colours is stepped over", {{5, 10, 0x1E41}, {5, 14, 0x1E42}},
         "\033[6;11H\033[93;44mA\033[3CB"},
        {"down a few rows by a count", {{5, 10, 0x0741}, {9, 11, 0x0742}}, "\033[6;11HA\033[4BB"},
        {"far down by the row's number, back by steps", {{2, 10, 0x0741}, {20, 9, 0x0742}},
         "\033[3;11HA\033[21d\b\bB"},
        {"only the foreground changes", {{5, 10, 0x1E41}, {5, 11, 0x1F42}}, "\033[6;11H\033[93;44mA\033[97mB"},
        {"bright background", {{0, 0, 0xF041}}, "\033[1;1H\033[30;107mA"},
    };
    for (const Case &c : cases) {
        ScreenWriter writer = shown_blank();
        Screen f = blank_screen();
        for (const Change &change : c.changes)
            put(f, change.row, change.col, change.cell);
        EXPECT_EQ(writer.update(f), c.expected) << c.what;
    }
}

// A hidden cursor is left wherever the last cell leaves it; a shown one is
// put back, and shown only when it was hidden.
TEST_F(ScreenWriterTest, CursorGoesBackOnlyWhenShown)
{
    ScreenWriter writer = shown_blank();
    Screen f = blank_screen();
    shape(f, normal_shape);
    f.cursor.row = 22;
    f.cursor.col = 10;
    EXPECT_EQ(writer.update(f), "\033[23;11H\033[?12l\033[?25h");

    put(f, 5, 10, 0x0741);
    EXPECT_EQ(writer.update(f), "\033[6dA\033[23d\b");

    shape(f, hidden_shape);
    put(f, 5, 11, 0x0742);
    EXPECT_EQ(writer.update(f), "\033[6;12HB\033[?25l");

    f.cursor.row = 3;
    EXPECT_EQ(writer.update(f), "") << "a hidden cursor that moves shows nothing new";

    f.cursor.row = 22;
    shape(f, block_shape);
    EXPECT_EQ(writer.update(f), "\033[23d\b\b\033[?12;25h");
}

// Switching an attribute off goes back to normal colours, and what stays
// on is set again in the same sequence.
TEST_F(ScreenWriterTest, MonochromeAttributesSwitchOffThroughNormal)
{
    ScreenWriter writer = shown_blank();
    Screen f = blank_screen();
    f.mode = 7;
    put(f, 0, 0, 0x7041);
    put(f, 0, 1, 0x0F42);
    put(f, 0, 2, 0x0943);
    put(f, 0, 3, 0x0044);
    std::string bytes = writer.update(f);
    EXPECT_TRUE(bytes.starts_with("\033[0m\033[H\033[2J")) << "a change of mode repaints";
    EXPECT_TRUE(bytes.find("\033[7;37;40mA\033[0;1;37;40mB\033[4mC\033[0;37;40m ") != std::string::npos) << bytes;
}

// Where the terminal holds output until told, every update comes inside.
TEST_F(ScreenWriterTest, SynchronizedOutputWrapsEachUpdate)
{
    TerminalStrings strings = xterm();
    strings.sync_begin = "\033[?2026h";
    strings.sync_end = "\033[?2026l";
    ScreenWriter writer = shown_blank(strings);
    Screen f = blank_screen();
    put(f, 5, 10, 0x0741);
    EXPECT_EQ(writer.update(f), "\033[?2026h\033[6;11HA\033[?2026l");
    EXPECT_EQ(writer.update(f), "") << "no update, no bytes";
}

// A terminal that scrolls on writing its bottom right cell never has it
// written; the screen reaches that cell only where it fills the terminal.
TEST_F(ScreenWriterTest, TheCellThatWouldScrollIsLeftOut)
{
    TerminalStrings no_glitch = xterm();
    no_glitch.newline_glitch = false;
    struct Case {
        int rows, cols;
        long written;
    } cases[] = {{25, 80, 25 * 80 - 1}, {26, 80, 25 * 80}, {25, 81, 25 * 80}, {40, 120, 25 * 80}};
    for (const Case &c : cases) {
        ScreenWriter writer(no_glitch);
        writer.resize(c.rows, c.cols);
        std::string paint = writer.update(blank_screen());
        EXPECT_EQ(std::count(paint.begin(), paint.end(), ' '), c.written) << c.cols << "x" << c.rows;
    }
}

// In a larger terminal the screen is centred: every row starts at its
// addressed place, the margins stay cleared, and the cursor is placed on
// the screen's cell, not the terminal's.
TEST_F(ScreenWriterTest, LargerTerminalShowsTheScreenCentred)
{
    ScreenWriter writer(xterm());
    writer.resize(40, 120);
    std::string paint = writer.update(blank_screen());
    std::string row(80, ' ');
    std::string expected = "\033[0m\033[H\033[2J\033[8;21H\033[37;40m" + row;
    for (int r = 1; r < 25; r++)
        expected += "\033[" + std::to_string(r + 8) + ";21H" + row;
    expected += "\033[?25l";
    EXPECT_EQ(paint, expected);

    Screen f = blank_screen();
    shape(f, normal_shape);
    f.cursor.row = 22;
    f.cursor.col = 10;
    EXPECT_EQ(writer.update(f), "\033[30;31H\033[?12l\033[?25h");
    put(f, 22, 40, 0x0741);
    EXPECT_EQ(writer.update(f), "\033[61GA\033[31G") << "a column number counts from the terminal's edge";
}

// Back to the screen's first column by the terminal's: a carriage return
// goes to the terminal's edge, left of a centred screen.
TEST_F(ScreenWriterTest, CarriageReturnCountsFromTheTerminalsEdge)
{
    TerminalStrings strings = xterm();
    strings.hpa.clear();
    strings.cub.clear();
    ScreenWriter writer = shown_blank(strings);
    writer.resize(25, 90);
    writer.update(blank_screen());
    Screen f = blank_screen();
    put(f, 10, 78, 0x0741);
    writer.update(f);
    put(f, 10, 0, 0x0742);
    EXPECT_EQ(writer.update(f), "\r\033[5CB");
}

// A smaller terminal shows one line saying what size is needed in its
// middle, once; when it grows large enough the whole screen is drawn.
TEST_F(ScreenWriterTest, SmallerTerminalShowsANoticeUntilItFits)
{
    struct Case {
        int rows, cols;
        const char *program, *expected; // the notice with the move to it
    } cases[] = {
        {20, 60, "showcase", "\033[10;4Hshowcase needs at least 80x25; this terminal is 60x20"},
        {40, 79, "showcase", "\033[20;14Hshowcase needs at least 80x25; this terminal is 79x40"},
        {24, 200, "showcase", "\033[12;74Hshowcase needs at least 80x25; this terminal is 200x24"},
        {10, 40, "showcase", "\033[5;8Hneeds 80x25, this is 40x10"},
        {3, 12, "showcase", "\033[2;1Hneeds 80x25,"},
        {20, 60, "bad\033name", "\033[10;4Hbad?name needs at least 80x25; this terminal is 60x20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        ScreenWriter writer(xterm(), c.program);
        writer.resize(c.rows, c.cols);
        EXPECT_EQ(writer.update(blank_screen()), std::string("\033[0m\033[H\033[2J") + c.expected + "\033[?25l");
        Screen f = blank_screen();
        put(f, 5, 10, 0x0741);
        EXPECT_EQ(writer.update(f), "") << "nothing of the screen meanwhile";
    }

    ScreenWriter writer(xterm(), "showcase");
    writer.resize(20, 60);
    writer.update(blank_screen());
    writer.resize(25, 80);
    std::string paint = writer.update(blank_screen());
    EXPECT_TRUE(paint.starts_with("\033[0m\033[H\033[2J\033[37;40m")) << paint;
    EXPECT_EQ(std::count(paint.begin(), paint.end(), ' '), 25 * 80);
}

// A repaint after invalidating: everything again, from a cleared screen.
TEST_F(ScreenWriterTest, InvalidateRepaints)
{
    ScreenWriter writer = shown_blank();
    writer.invalidate();
    std::string paint = writer.update(blank_screen());
    EXPECT_TRUE(paint.starts_with("\033[0m\033[H\033[2J"));
    EXPECT_EQ(std::count(paint.begin(), paint.end(), ' '), 25 * 80);
}

} // namespace
