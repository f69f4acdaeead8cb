// panes.exe and sampler.exe as a user sees them: driven by input scripts on a
// headless machine, checked through screen dumps and the speaker's tone log.
#include "dumped_screen.h"
#include "run.h"
#include "start_screen.h"
#include "screen_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// ---- Reading the screen ------------------------------------------------------------------

struct Screen : kstest::DumpedScreen {
    // Searches rows 0 to 24, 80 columns each, one row at a time, so a string that would run from
    // the end of one row onto the next is never found.
    bool shows(const std::string &s) const
    {
        for (int r = 0; r < 25; r++)
            if (text(r, 0, 80).find(s) != std::string::npos)
                return true;
        return false;
    }
};

// What one run leaves behind: the exit status, the error output, the screen parsed from the dump
// file and the whole tone log as text.
struct Result {
    int status;
    std::string err;
    Screen screen;
    std::string tones;
};

// Run a companion program headless from the starting screen with an input
// script; the screen is dumped when it ends or the script runs out (124).
class Companion : public ::testing::Test {
protected:
    // Every run of a fixture shares the same four paths in its directory, so a second run
    // overwrites the files of the first; the Result keeps what was read at the end of its own run.
    Result run(const std::string &program, const std::string &keys, const std::vector<std::string> &args = {})
    {
        // Written before every run, so each run in a test starts from the same patterned screen
        // whatever the run before it left.
        std::ofstream(start_path) << kstest::patterned_screen_dump();
        kstest::Outcome outcome = kstest::run(program, args,
                                              {{"KS_PC", "headless"},
                                               {"KS_PC_KEYS", keys},
                                               {"KS_PC_DUMP", dump_path},
                                               {"KS_PC_SCREEN", start_path},
                                               {"KS_PC_SOUND", sound_path}});
        // Both files are read only after the run returns; a run that made no sound yields an empty
        // tone string.
        return {outcome.status, outcome.err, Screen{pc::parse_screen_dump(kstest::read_file(dump_path))},
                kstest::read_file(sound_path)};
    }

    // The screen before any run, parsed from the same patterned dump, for tests that expect a
    // program to leave the screen as it found it.
    Screen start() const { return Screen{pc::parse_screen_dump(kstest::patterned_screen_dump())}; }

    // Declared before the three paths, which are built from it in declaration order; moving it
    // below them would build the paths from a directory not yet made.
    kstest::TempDir dir;
    std::string dump_path = dir / "screen.txt";
    std::string start_path = dir / "start.txt";
    std::string sound_path = dir / "tones.txt";
};

// n presses of the space bar.
std::string spaces(int n)
{
    // For example spaces(3) gives "Space Space Space ", trailing blank included.
    std::string keys;
    for (int i = 0; i < n; i++)
        keys += "Space ";
    return keys;
}

// The cursor every program must leave behind: row 20, column 45, with a start of 5 and an end of
// 7.
void expect_cursor_given_back(const Result &r)
{
    EXPECT_EQ(r.screen.image.cursor.row, 20);
    EXPECT_EQ(r.screen.image.cursor.col, 45);
    EXPECT_EQ(r.screen.image.cursor.start, 5);
    EXPECT_EQ(r.screen.image.cursor.end, 7);
}

// ---- panes ---------------------------------------------------------------------------------

constexpr int panes_steps = 21;

using Panes = Companion;

// n presses of Space show step n + 1, so 7 presses show step 8.
TEST_F(Panes, EveryBorderSetShowsInItsOwnOverlappingWindow)
{
    Result r = run(PANES, spaces(7));
    ASSERT_EQ(r.status, 124);
    EXPECT_TRUE(r.screen.shows("Step 8 of 21"));
    // Corners of bdr_ln, bdr_dln, bdr_12n, bdr_21n, bdr_110ln, bdr_220ln and
    // bdr_sln, each window two rows lower and nine columns to the right.
    const uint8_t top_left[] = {0xDA, 0xC9, 0xD5, 0xD6, 0xC2, 0xCB, 0x20};
    const uint8_t bottom_left[] = {0xC0, 0xC8, 0xD4, 0xD3, 0xC0, 0xC8, 0x20};
    // Window i's top-left corner sits at row 1 + 2i, column 2 + 9i; for i = 3 that is row 7,
    // column 29, and the newest window, i = 6, has its bottom-left corner at row 18, column 56.
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.screen.ch(1 + 2 * i, 2 + 9 * i), top_left[i]);
        // The bottom-left corner shows only for the newest window and for
        // those whose corner the next window does not cover.
        if (i == 6) {
            EXPECT_EQ(r.screen.ch(6 + 2 * i, 2 + 9 * i), bottom_left[i]);
        }
    }
    // Columns 4 to 11 of row 1, inside the first window's top border.
    EXPECT_EQ(r.screen.text(1, 4, 8), " bdr_ln ") << "the title in the top border";
}

// Screen positions of the bdr_12n window's text, at row 5, column 20.
TEST_F(Panes, TextPrintedUnderNewerWindowsShowsWhenTheyAreHidden)
{
    // Ten presses show step 11, with the newer windows still over the text; one more press, step
    // 12, has them hidden.
    Result covered = run(PANES, spaces(10));
    ASSERT_TRUE(covered.screen.shows("Step 11 of 21"));
    EXPECT_EQ(covered.screen.text(6, 22, 18), "Printed while four");
    EXPECT_NE(covered.screen.text(8, 22, 18), "over this one. Not") << "covered by bdr_21n";

    Result uncovered = run(PANES, spaces(11));
    ASSERT_TRUE(uncovered.screen.shows("Step 12 of 21"));
    EXPECT_EQ(uncovered.screen.text(7, 22, 17), "newer windows lay");
    EXPECT_EQ(uncovered.screen.text(8, 22, 18), "over this one. Not");
    EXPECT_EQ(uncovered.screen.text(9, 22, 18), "one letter is lost");
}

TEST_F(Panes, HidingEveryWindowInAnotherOrderBringsTheDesktopBack)
{
    // Twelve presses show step 13.
    Result r = run(PANES, spaces(12));
    ASSERT_TRUE(r.screen.shows("Step 13 of 21"));
    // ASSERT rather than EXPECT stops at the first wrong cell instead of reporting up to all 17
    // times 78, that is 1,326, cells.
    for (int row = 1; row <= 17; row++)
        for (int col = 1; col <= 78; col++)
            ASSERT_EQ(r.screen.ch(row, col), 0xB1) << row << "," << col;
}

TEST_F(Panes, ScrolledTextStaysRightUnderTheWindowsAboveIt)
{
    // Fifteen presses show step 16.
    Result r = run(PANES, spaces(15));
    ASSERT_TRUE(r.screen.shows("Step 16 of 21"));
    // Twenty lines in twelve rows: lines 9 to 20 remain, also where Notes lay.
    EXPECT_EQ(r.screen.text(2, 6, 29), "Report line 9, by wn_printf. ");
    EXPECT_EQ(r.screen.text(4, 6, 29), "Report line 11, by wn_printf.");
    EXPECT_EQ(r.screen.text(13, 6, 4), "Repo");
    EXPECT_EQ(r.screen.ch(13, 10), 0xBA) << "Pane's double side still above the report";
}

TEST_F(Panes, AClickGoesOnAsAKeyDoes)
{
    // Three inputs reach step 4, so each of the two clicks moved one step just as the Space did.
    Result r = run(PANES, "click:3,3 click:20,70 Space");
    EXPECT_TRUE(r.screen.shows("Step 4 of 21"));
}

TEST_F(Panes, EscEndsAtOnceWithStatusZeroLeavingTheScreen)
{
    // Esc after 0, 5 and 20 presses; after 20 the screen still shows "Step 21 of 21" and the
    // program ends with status 0 instead of waiting.
    for (int steps : {0, 5, 20}) {
        SCOPED_TRACE(steps);
        Result r = run(PANES, spaces(steps) + "Esc");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.screen.shows("Step " + std::to_string(steps + 1) + " of 21"));
        expect_cursor_given_back(r);
    }
}

TEST_F(Panes, TheLastScreenStaysBehindAndTheCursorComesBack)
{
    // Twenty presses leave the program waiting on the last step (124); the twenty-first ends it,
    // and the cells must match exactly, so ending neither clears nor redraws the screen.
    Result waiting = run(PANES, spaces(panes_steps - 1));
    Result ended = run(PANES, spaces(panes_steps));
    ASSERT_EQ(waiting.status, 124);
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(ended.screen.image.cells, waiting.screen.image.cells);
    EXPECT_TRUE(ended.screen.shows("Step 21 of 21"));
    expect_cursor_given_back(ended);
}

// ---- sampler -------------------------------------------------------------------------------

using Sampler = Companion;

// Every section of the tour, and back out through the menu's Exit item.
const std::string whole_tour = "C Enter Space "
                               "T Enter Space Space "
                               "W Enter Space Space Space "
                               "S Enter Space Space Space "
                               "M Enter Enter e Enter click:9,26 b Enter "
                               "x Enter";

TEST_F(Sampler, WithoutArgumentsItSounds)
{
    // The tone log holds one line per tone, two numbers each; only its start, one run in the
    // middle and its end are checked.
    Result r = run(SAMPLER, whole_tour);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.tones.starts_with("523 90\n659 90\n784 160\n")) << "the opening notes";
    EXPECT_NE(r.tones.find("262 250\n330 250\n294 250\n"), std::string::npos)
        << "the notes c, e by hot key, d by a click";
    EXPECT_NE(r.tones.find("110 300\n"), std::string::npos) << "the error window's low tone";
    EXPECT_TRUE(r.tones.ends_with("784 90\n523 160\n")) << "the closing notes";
}

TEST_F(Sampler, WithOneTwoThreeFourItIsSilent)
{
    // Exactly the four arguments 1 2 3 4 give a tour with no tones at all and no explanation on
    // screen.
    Result r = run(SAMPLER, whole_tour, {"1", "2", "3", "4"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.tones, "");
    EXPECT_FALSE(r.screen.shows("takes no arguments"));
}

TEST_F(Sampler, OtherArgumentsAreExplainedAndTheTourIsSilent)
{
    // Too few, too many, reversed, an option and an empty argument all count as wrong; the trace
    // shows only the count, so {"-q"} and {""} both appear as 1.
    const std::vector<std::string> cases[] = {{"1", "2", "3"}, {"-q"}, {"1", "2", "3", "4", "5"}, {"4", "3", "2", "1"}, {""}};
    for (const std::vector<std::string> &args : cases) {
        SCOPED_TRACE(args.size());
        // With no keys the program waits on the explanation, so the status is 124.
        Result told = run(SAMPLER, "", args);
        EXPECT_EQ(told.status, 124);
        EXPECT_EQ(told.screen.text(21, 6, 67),
                  "sampler takes no arguments (a tour with sound) or 1 2 3 4 (silent).");
        EXPECT_EQ(told.screen.text(22, 6, 28), "It goes on without sound. Pr");

        // The leading Space is spent on the explanation, after which the tour's own keys run it to
        // the end, silently.
        Result toured = run(SAMPLER, "Space " + whole_tour, args);
        EXPECT_EQ(toured.status, 0) << toured.err;
        EXPECT_EQ(toured.tones, "");
    }
}

// The message window's text line: interior columns 2 to 75 of wnd_message,
// screen row 22 from column 3, blanks at its end left out.
std::string message_line(const Screen &screen)
{
    // Columns 3 to 76 of row 22. On an all-blank line find_last_not_of returns npos, and npos + 1
    // wraps to 0, giving an empty string.
    std::string line = screen.text(22, 3, 74);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST_F(Sampler, EveryMessageShowsWhole)
{
    const std::vector<std::string> silent = {"1", "2", "3", "4"};
    // Each case starts a fresh run from the first menu; the keys stop on the screen whose message
    // is checked, so every run is still waiting (124).
    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::string keys, message;
    } const cases[] = {
        {"the first menu", {}, "", "Arrows, a hot key, Enter or a click choose; Esc or Exit ends the sampler."},
        {"colours", {}, "C Enter", "wn_wnclr sets the colour of what is printed next. Any key returns."},
        {"text", {}, "T Enter", "Text goes where the window's text cursor is. A key prints more lines."},
        {"scrolling", {}, "T Enter Space", "The text scrolled up as lines came in; the top lines are gone. Any key."},
        {"windows shown", {}, "W Enter", "Newer windows lie above older ones. A key hides B, in the middle."},
        {"a window hidden", {}, "W Enter Space", "A and C are whole again. A key shows B again: it goes back under C."},
        {"the window shown again", {}, "W Enter Space Space",
         "Windows stack in the order they were made. panes.exe shows much more."},
        {"the shared windows", {}, "S Enter", "wnd_message, made by ks_init: the line you are reading. A key: wnd_hlp."},
        {"the notes menu", {}, "M Enter", "Arrows, a hot key, Enter or a click on a note; Esc or Back returns."},
        {"a note with sound", {}, "M Enter e Enter", "Item 3: 330 Hz. Esc or Back returns to the first menu."},
        {"a note in a silent run", silent, "M Enter e Enter",
         "Item 3: 330 Hz (silent run). Esc or Back returns to the first menu."},
    };
    for (const Case &c : cases) {
        Result r = run(SAMPLER, c.keys, c.args);
        EXPECT_EQ(r.status, 124) << c.what << ": " << r.err;
        EXPECT_EQ(message_line(r.screen), c.message) << c.what;
    }
}

TEST_F(Sampler, EscLeavesAndGivesBackTheScreenAndTheCursor)
{
    // Esc on the first menu ends the program at once.
    Result r = run(SAMPLER, "Esc");
    EXPECT_EQ(r.status, 0) << r.err;
    // Every cell equal to the patterned start screen: the sampler puts back what it covered.
    EXPECT_EQ(r.screen.image.cells, start().image.cells);
    expect_cursor_given_back(r);
}

TEST_F(Sampler, SharedWindowsShowWithTheirFramesAndColours)
{
    // Two presses past the shared-windows page bring up both wnd_hlp and wnd_err.
    Result r = run(SAMPLER, "S Enter Space Space");
    ASSERT_EQ(r.status, 124);
    EXPECT_EQ(r.screen.ch(17, 0), 0xDA) << "wnd_hlp framed";
    EXPECT_EQ(r.screen.att(18, 5), 0x70) << "wnd_hlp black on grey";
    EXPECT_EQ(r.screen.ch(20, 0), 0xDA) << "wnd_err framed, above wnd_hlp";
    EXPECT_EQ(r.screen.att(20, 0), 0x3E);
    EXPECT_EQ(r.screen.text(21, 6, 8), "wnd_err:");
    EXPECT_EQ(r.screen.att(21, 6), 0x34) << "red on cyan";
}

TEST_F(Sampler, HotKeysAndClicksChooseInTheMenu)
{
    // The hot key with Enter and the click must lead to the same colours page and be checked by
    // the same expectations.
    Result by_key = run(SAMPLER, "C Enter");
    Result by_click = run(SAMPLER, "click:4,5");
    for (const Result *r : {&by_key, &by_click}) {
        EXPECT_EQ(r->status, 124);
        EXPECT_TRUE(r->screen.shows("mk_att(background, foreground)"));
        // Foreground F in the rows of backgrounds 0 and 7.
        EXPECT_EQ(r->screen.text(6, 19, 5), "bg 0 ");
        // Rows 6 and 13 hold backgrounds 0 and 7, one row per background from row 6.
        EXPECT_EQ(r->screen.att(6, 69), 0x0F);
        EXPECT_EQ(r->screen.att(13, 69), 0x7F);
        EXPECT_EQ(r->screen.ch(13, 70), 'F');
    }
}

} // namespace
