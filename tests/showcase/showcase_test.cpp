// showcase as a user sees it: driven by input scripts on a headless machine,
// checked through screen dumps, cell by cell where it matters.
#include "markers.h"
#include "dumped_screen.h"
#include "run.h"
#include "start_screen.h"
#include "screen_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- Reading the screen --------------------------------------------------------------

struct Screen : kstest::DumpedScreen {
    // True when n cells from r,c all carry attribute a; for n of 0 it is true.
    bool attribute_run(int r, int c, int n, uint8_t a) const
    {
        for (int i = 0; i < n; i++)
            if (att(r, c + i) != a)
                return false;
        return true;
    }

    // The first row from `from` to `to` whose text holds s, or -1.
    int find_row(const std::string &s, int from = 0, int to = 24) const
    {
        // Both `from` and `to` are included in the search.
        for (int r = from; r <= to; r++)
            if (text(r, 0, 80).find(s) != std::string::npos)
                return r;
        return -1;
    }
};

// A frame's corner, edge characters and attribute.
struct FrameSet {
    uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr FrameSet single_lines{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameSet double_lines{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
// This set pairs the double horizontal character of `double_lines` with the single vertical one of
// `single_lines`.
constexpr FrameSet double_horizontal{0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};

// Checks the four corners, both side edges' characters and attributes, and the whole bottom row;
// the top edge between the corners is left to each test, since a title can lie on it, as on the
// welcome screen.
void expect_frame(const Screen &s, int top, int left, int height, int width, const FrameSet &f, uint8_t att)
{
    // Inclusive bounds: top 0 with height 24 gives bottom 23, and left 0 with width 80 gives right
    // 79.
    int bottom = top + height - 1, right = left + width - 1;
    EXPECT_EQ(s.ch(top, left), f.top_left);
    EXPECT_EQ(s.ch(top, right), f.top_right);
    EXPECT_EQ(s.ch(bottom, left), f.bottom_left);
    EXPECT_EQ(s.ch(bottom, right), f.bottom_right);
    for (int c = left + 1; c < right; c++) {
        EXPECT_EQ(s.ch(bottom, c), f.horizontal) << "bottom edge column " << c;
    }
    for (int r = top + 1; r < bottom; r++) {
        EXPECT_EQ(s.ch(r, left), f.vertical) << "left edge row " << r;
        EXPECT_EQ(s.ch(r, right), f.vertical) << "right edge row " << r;
        EXPECT_EQ(s.att(r, left), att);
        EXPECT_EQ(s.att(r, right), att);
    }
    EXPECT_TRUE(s.attribute_run(bottom, left, width, att));
}

// The main menu's frame in the working border: single lines in 31h, as far
// as an action's window leaves it visible (its top row).
void expect_working_border(const Screen &s)
{
    // Corners at columns 2 and 33 make the 32-column frame of the main menu, here in 31h rather
    // than its resting 3Eh.
    EXPECT_EQ(s.ch(4, 2), 0xDA);
    EXPECT_EQ(s.ch(4, 33), 0xBF);
    for (int c = 3; c < 33; c++)
        EXPECT_EQ(s.ch(4, c), 0xC4) << "column " << c;
    EXPECT_TRUE(s.attribute_run(4, 2, 32, 0x31));
    EXPECT_EQ(s.ch(5, 2), 0xB3);
    EXPECT_EQ(s.att(5, 2), 0x31);
}

// ---- Running showcase ---------------------------------------------------------------

struct Result {
    kstest::Outcome outcome;
    std::string dump;
    Screen screen;
};

class Showcase : public ::testing::Test {
protected:
    // The patterned start screen is written to the file the program loads through KS_PC_SCREEN,
    // and parsed once for comparisons against rows the program should not touch.
    void SetUp() override
    {
        std::ofstream(start_path) << kstest::patterned_screen_dump();
        start = Screen{pc::parse_screen_dump(kstest::patterned_screen_dump())};
    }

    // Run showcase on a headless machine with an input script; the screen is
    // dumped when the program ends or the script runs out (status 124).
    Result run(const std::string &keys, std::map<std::string, std::string> env = {}, const std::string &cwd = "")
    {
        // `map::insert` does not replace a key already there, so settings the caller passes win
        // over these defaults.
        env.insert({"KS_PC", "headless"});
        env.insert({"KS_PC_KEYS", keys});
        env.insert({"KS_PC_DUMP", dump_path});
        env.insert({"KS_PC_SCREEN", start_path});
        // Removing the old dump keeps an earlier run's screen in the same test from being read as
        // this one's.
        fs::remove(dump_path);
        Result r;
        r.outcome = kstest::run(SHOWCASE, {}, env, cwd);
        r.dump = kstest::read_file(dump_path);
        r.screen.image = pc::parse_screen_dump(r.dump);
        return r;
    }

    kstest::TempDir dir;
    std::string dump_path = dir / "screen.txt";
    std::string start_path = dir / "start.txt";
    Screen start;
};

// ---- The welcome screen and the main menu ----------------------------------------------------

TEST_F(Showcase, WelcomeScreenLayout)
{
    // With an empty script the program waits for input and ends with status 124, after its screen
    // is dumped.
    Result r = run("");
    ASSERT_EQ(r.outcome.status, 124) << r.outcome.err;
    const Screen &s = r.screen;

    // The frame on rows 0 and 23 in 1Fh, the title from column 4 in 79h and
    // the cell of its terminating zero after it.
    expect_frame(s, 0, 0, 24, 80, single_lines, 0x1F);
    EXPECT_TRUE(s.attribute_run(0, 0, 4, 0x1F));
    std::string title = s.text(0, 4, 75);
    // The title ends one cell before two blanks and an edge character, so `find` + 1 counts its
    // last blank in; a find at 40 gives length 41, the title in columns 4 to 44, its zero's cell
    // at 45 and the edge at 46.
    size_t title_length = title.find("  \xC4") + 1;
    EXPECT_EQ(title.substr(0, 17), " Kestova Software");
    EXPECT_LE(title_length, 74u);
    // The attribute run covers the title and the cell of its terminating zero.
    EXPECT_TRUE(s.attribute_run(0, 4, static_cast<int>(title_length) + 1, 0x79));
    EXPECT_EQ(s.ch(0, 4 + title_length), ' ');
    EXPECT_EQ(s.ch(0, 5 + title_length), 0xC4);
    EXPECT_EQ(s.att(0, 5 + title_length), 0x1F);

    EXPECT_EQ(s.text(2, 22, 31), "Kestova Menu System Version 1.0");
    EXPECT_TRUE(s.attribute_run(2, 22, 31, 0x1E));
    EXPECT_EQ(s.text(3, 34, 45), std::string(45, ' '));
    EXPECT_EQ(s.text(4, 39, 35), "Welcome to the Kestova Menu System.");
    EXPECT_TRUE(s.attribute_run(4, 39, 15, 0x13));
    EXPECT_TRUE(s.attribute_run(4, 54, 19, 0x1F));

    // Right-hand lines start in column 39; rows 9 and 22 are empty.
    for (int row : {5, 6, 7, 8, 10, 11, 12, 13, 14}) {
        EXPECT_NE(s.ch(row, 39), ' ') << "row " << row;
        EXPECT_EQ(s.text(row, 34, 5), "     ") << "row " << row;
        EXPECT_TRUE(s.attribute_run(row, 39, 10, 0x13)) << "row " << row;
    }
    for (int row = 15; row <= 21; row++)
        EXPECT_NE(s.ch(row, 39), ' ') << "row " << row;
    EXPECT_EQ(s.text(9, 34, 45), std::string(45, ' '));
    EXPECT_EQ(s.text(22, 1, 78), std::string(78, ' '));

    // The mouse hint: 37 cells in white from column 2, the text after four blanks.
    for (int row = 15; row <= 21; row++) {
        EXPECT_TRUE(s.attribute_run(row, 2, 37, 0x1F)) << "row " << row;
        EXPECT_EQ(s.text(row, 2, 4), "    ");
        EXPECT_NE(s.ch(row, 6), ' ');
    }
    EXPECT_EQ(s.text(15, 6, 5), "With ");
    EXPECT_EQ(s.text(21, 39, 40), "With best wishes from Kestova Software  ");
    EXPECT_TRUE(s.attribute_run(21, 61, 16, 0x1E));

    // Row 24 is not covered.
    EXPECT_EQ(s.text(24, 0, 80), start.text(24, 0, 80));
    // Row 24 starts at cell 24 × 80 = 1920; attributes must match the start screen too, not just
    // the text.
    EXPECT_TRUE(std::equal(s.image.cells.begin() + 24 * 80, s.image.cells.end(), start.image.cells.begin() + 24 * 80));
}

TEST_F(Showcase, MainMenuLayoutWithTheFirstItemHighlighted)
{
    Screen s = run("").screen;
    // Rows 4 to 14 and columns 2 to 33 in 3Eh.
    expect_frame(s, 4, 2, 11, 32, double_lines, 0x3E);
    EXPECT_EQ(s.text(5, 5, 17), "        Main Menu");
    EXPECT_TRUE(s.attribute_run(5, 13, 9, 0x38));

    const char *items[] = {" Kestova Software ", " Demo Programs    ", " Registration    ", " Future Updates  ",
                           " Library Notes   ", " Kslib 5.1 Update", " Exit to DOS     "};
    struct HotKey {
        int row, col;
    } hot_keys[] = {{8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 11}, {13, 9}};
    for (int i = 0; i < 7; i++) {
        std::string text = items[i];
        EXPECT_EQ(s.text(7 + i, 7, static_cast<int>(text.size())), text);
    }
    EXPECT_TRUE(s.attribute_run(7, 7, 18, 0x1B)) << "item 1 wholly highlighted, K included";
    for (const HotKey &k : hot_keys) {
        EXPECT_EQ(s.att(k.row, k.col), 0x34) << k.row;
        EXPECT_EQ(s.att(k.row, k.col - 1), 0x31);
        EXPECT_EQ(s.att(k.row, k.col + 1), 0x31);
    }
    // Item 6's key is the i of "Kslib" in column 11 and Exit's the x in column 9, the keys the
    // scripts use as "i" and "x".
    EXPECT_EQ(s.ch(12, 11), 'i');
    EXPECT_EQ(s.ch(13, 9), 'x');
    EXPECT_EQ(s.att(12, 8), 0x31) << "the K of Kslib is not the key";
}

TEST_F(Showcase, EscDoesNothingInEitherMenu)
{
    // A dump that matches the one taken without the key shows the key changed nothing.
    EXPECT_EQ(run("Esc").dump, run("").dump);
    EXPECT_EQ(run("Down Enter Esc").dump, run("Down Enter").dump);
    EXPECT_EQ(run("X").dump, run("").dump) << "capital X is not the key of Exit";
}

// ---- Information pages -----------------------------------------------------------------------

struct PageCase {
    const char *name;
    const char *choose;     // keys that open the page
    int item;               // its item number
    // `waits` is how many key presses the page takes before it closes.
    int top, height, waits;
    const char *heading;
    int prompt_line_feeds;         // line feeds after the first prompt's text
    int line_feeds_to_second_wait; // line feeds in the second paragraph and its prompt
    bool waits_on_last_row;        // else one row above it
};

const PageCase pages[] = {
    {"kestova", "Enter", 1, 8, 15, 4, "Kestova Software", 2, 10, true},
    {"registration", "R Enter", 3, 10, 15, 4, "Library Registration", 2, 9, false},
    {"future", "F Enter", 4, 11, 14, 3, "The Future", 1, 10, false},
    {"notes", "L Enter", 5, 12, 12, 7, "Library Notes", 1, 8, true},
    {"kslib51", "i Enter", 6, 13, 11, 4, "Kestova Library Updates for version 5.1", 1, 8, true},
};

// Each press has a leading blank, so the result appends to a script; 0 gives "".
std::string presses(int n)
{
    std::string keys;
    for (int i = 0; i < n; i++)
        keys += " Space";
    return keys;
}

TEST_F(Showcase, PagesOpenBelowTheirItemAndWaitWithoutScrollingFirst)
{
    for (const PageCase &p : pages) {
        SCOPED_TRACE(p.name);
        Screen s = run(p.choose).screen;
        // Width 63 from column 7 puts the right edge in column 69.
        expect_frame(s, p.top, 7, p.height, 63, double_horizontal, 0x4F);
        EXPECT_EQ(s.ch(p.top, 7), 0xD5);
        EXPECT_EQ(s.ch(p.top, 69), 0xB8);
        // Item k sits on row 6 + k, so the page's top is 7 + k.
        EXPECT_EQ(p.top, 7 + p.item) << "the top border lies just below the item";

        // The heading on the first interior row: nothing has scrolled.
        EXPECT_NE(s.text(p.top + 1, 8, 61).find(p.heading), std::string::npos);
        // The last interior row, one above the bottom edge: for kestova, 8 + 15 − 2 = 21.
        int last_row = p.top + p.height - 2;
        int prompt = s.find_row("Press a key to continue", p.top + 1, last_row);
        ASSERT_GT(prompt, p.top + 1);

        // The working border on the main menu, the highlight still on the item.
        expect_working_border(s);
        EXPECT_TRUE(s.attribute_run(6 + p.item, 7, 17, 0x1B));

        // Where the output stands during the first wait: below the prompt by
        // its line feeds, with nothing printed there.
        int expected = p.waits_on_last_row ? last_row : last_row - 1;
        EXPECT_EQ(prompt + p.prompt_line_feeds, expected);
        for (int r = prompt + 1; r <= last_row; r++)
            EXPECT_EQ(s.text(r, 8, 61), std::string(61, ' ')) << "row " << r;

        // The same position shows in how far the next paragraph moves the
        // first prompt up, where it stays in sight.
        Screen next = run(std::string(p.choose) + presses(1)).screen;
        int moved_prompt = next.find_row("Press a key to continue", p.top + 1, last_row);
        ASSERT_GE(moved_prompt, 0);
        // The second wait ends on the last row after `line_feeds_to_second_wait` line feeds from
        // the standing row; whatever went past the last row scrolled the prompt up. For kestova,
        // 21 − 10 + scrolled = 21 needs a scroll of 10. With no scroll there is nothing to check.
        if (moved_prompt < prompt) {
            int scrolled = prompt - moved_prompt;
            EXPECT_EQ(last_row - p.line_feeds_to_second_wait + scrolled, expected);
        }
    }
}

TEST_F(Showcase, PagesWaitTheirNumberOfTimesThenGiveTheMenuBack)
{
    Screen before = run("").screen;
    for (const PageCase &p : pages) {
        SCOPED_TRACE(p.name);
        // One press too few must leave the page open; `waits` presses close it.
        Screen waiting = run(std::string(p.choose) + presses(p.waits - 1)).screen;
        EXPECT_EQ(waiting.ch(p.top, 7), 0xD5) << "still waiting after one key too few";
        expect_working_border(waiting);

        Screen after = run(std::string(p.choose) + presses(p.waits)).screen;
        expect_frame(after, 4, 2, 11, 32, double_lines, 0x3E);
        EXPECT_TRUE(after.attribute_run(6 + p.item, 7, 17, 0x1B)) << "the highlight stays on the page's item";
        // Rows 15 to 23, below the main menu, must come back as they were before the page opened.
        for (int r = 15; r < 24; r++)
            EXPECT_EQ(after.text(r, 0, 80), before.text(r, 0, 80)) << "row " << r;
    }
}

TEST_F(Showcase, FuturePageEndsWithItsPromptOnTheLastRow)
{
    Screen s = run("F Enter" + presses(2)).screen;
    // The future page's third and last wait: top 11 and height 14 give last row 23.
    int last_row = 11 + 14 - 2;
    EXPECT_NE(s.text(last_row, 8, 61).find("Press a key to continue"), std::string::npos);
}

TEST_F(Showcase, NotesPageShowsExamplesAndTheSignatureInTheirColours)
{
    Screen s = run("L Enter" + presses(6)).screen;
    int examples = s.find_row("marklist showcase | lpr", 13, 22);
    ASSERT_GE(examples, 0);
    EXPECT_EQ(s.att(examples, 14), 0x4F);
    int signature = s.find_row("Kestova Software, ", examples, 22);
    ASSERT_GE(signature, 0);
    // `text` starts at column 8, so 8 is added back to get the screen column of the first
    // character.
    int first = s.text(signature, 8, 61).find_first_not_of(' ') + 8;
    EXPECT_EQ(s.att(signature, first), 0x4D);
    EXPECT_EQ(s.find_row("Press a key to continue", signature, 22), signature + 2)
        << "the last prompt follows the signature's empty line directly";
}

TEST_F(Showcase, ShowingAPageAgainLooksTheSame)
{
    // Closing the page after its 4 waits and opening it again gives the same dump as opening it
    // once; so does opening item 1 with Up after a trip through the submenu.
    EXPECT_EQ(run("Enter" + presses(4) + " Enter").dump, run("Enter").dump);
    EXPECT_EQ(run("Down Enter x Enter Up Enter" + presses(1)).dump, run("Enter" + presses(1)).dump);
}

// ---- The demo launcher ----------------------------------------------------------------------

TEST_F(Showcase, DemoSubmenuOpensBelowItsItem)
{
    Screen s = run("Down Enter").screen;
    // Rows 9 to 17 and columns 7 to 38 in 4Eh, its top on the row below item 2.
    expect_frame(s, 9, 7, 9, 32, double_lines, 0x4E);
    EXPECT_EQ(s.text(10, 12, 17), "    Demo Programs");
    EXPECT_TRUE(s.attribute_run(10, 16, 13, 0x4F));
    const char *items[] = {" General ( w/sound)", " General (no sound)", " Window System     ",
                           " Data Entry System ", " Exit              "};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(s.text(12 + i, 12, 19), items[i]);
    EXPECT_TRUE(s.attribute_run(12, 12, 19, 0x74));
    struct HotKey {
        int row, col;
        char key;
    } keys[] = {{13, 15, 'n'}, {14, 13, 'W'}, {15, 13, 'D'}, {16, 14, 'x'}};
    for (const HotKey &k : keys) {
        EXPECT_EQ(s.ch(k.row, k.col), k.key);
        EXPECT_EQ(s.att(k.row, k.col), 0x4E) << k.key;
        EXPECT_EQ(s.att(k.row, k.col + 1), 0x47);
    }
    expect_working_border(s);

    // Hot keys: w is item 1's (on "w/sound", the 12th character), W item 3's, n item 2's.
    Screen hot = run("Down Enter Down w").screen;
    EXPECT_TRUE(hot.attribute_run(12, 12, 19, 0x74));
    EXPECT_TRUE(run("Down Enter W").screen.attribute_run(14, 12, 19, 0x74));
    EXPECT_TRUE(run("Down Enter n").screen.attribute_run(13, 12, 19, 0x74));
    Screen normal = run("Down Enter n").screen;
    // With item 1 no longer highlighted, its w shows in the hot-key colour 4Eh.
    EXPECT_EQ(normal.att(12, 23), 0x4E) << "the w of w/sound";
}

TEST_F(Showcase, LeavingTheSubmenuRestoresTheMainMenu)
{
    // x Enter in the submenu chooses its Exit; the main menu's item 2 on row 8 stays highlighted.
    Screen s = run("Down Enter x Enter").screen;
    expect_frame(s, 4, 2, 11, 32, double_lines, 0x3E);
    EXPECT_TRUE(s.attribute_run(8, 7, 18, 0x1B));
    Screen fresh = run("Down").screen;
    // The rows the submenu covered must match a screen where it was never opened.
    for (int r = 9; r < 24; r++)
        EXPECT_EQ(s.text(r, 0, 80), fresh.text(r, 0, 80)) << "row " << r;
}

class Launcher : public Showcase {
protected:
    void SetUp() override
    {
        Showcase::SetUp();
        // The recorder program is copied under each companion's name, so what showcase starts can
        // be seen in the record file.
        for (const char *name : {"sampler.exe", "panes.exe"})
            fs::copy_file(RECORDER, programs / name);
    }

    Result launch(const std::string &keys, std::map<std::string, std::string> env = {})
    {
        env["KS_RECORD"] = record;
        // The copies' directory is the working directory, where showcase looks for them.
        return run(keys, env, programs.path());
    }

    kstest::TempDir programs;
    std::string record = programs / "record.txt";
};

TEST_F(Launcher, CompanionsStartWithTheirArgumentLists)
{
    struct Case {
        const char *keys, *recorded;
    } cases[] = {
        {"Down Enter Enter", "sampler\n--\n"},
        {"Down Enter n Enter", "sampler\n1\n2\n3\n4\n--\n"},
        {"Down Enter W Enter", "panes\n--\n"},
    };
    for (const Case &c : cases) {
        fs::remove(record);
        // After the companion returns, x Enter twice leaves the submenu, then the main menu; the
        // companion's status 3 must not change showcase's 0.
        Result r = launch(std::string(c.keys) + " x Enter x Enter", {{"KS_RECORD_STATUS", "3"}});
        EXPECT_EQ(r.outcome.status, 0) << c.keys << ": a companion's own status is not looked at";
        EXPECT_EQ(kstest::read_file(record), c.recorded) << c.keys;
    }
}

TEST_F(Launcher, AfterTheGeneralDemoTheScreenIsBackExactly)
{
    Result after = launch("Down Enter n Enter");
    Result before = launch("Down Enter n");
    EXPECT_EQ(after.outcome.status, 124);
    EXPECT_EQ(after.dump, before.dump);
    expect_frame(after.screen, 9, 7, 9, 32, double_lines, 0x4E);
    // Bit 4 of the cursor's start line set is what this test takes as the cursor being off.
    EXPECT_EQ(after.screen.image.cursor.start & 0x10, 0x10) << "the cursor is off";
}

TEST_F(Launcher, AMissingCompanionEndsShowcaseWithStatus255)
{
    // Data Entry has no copy in the directory, so the start fails; showcase prints "Spawn failed"
    // and ends with 255, and nothing is recorded.
    Result r = launch("Down Enter D Enter");
    EXPECT_EQ(r.outcome.status, 255);
    EXPECT_EQ(r.outcome.out, "\n\nSpawn failed\n");
    EXPECT_EQ(kstest::read_file(record), "");
    // The submenu keeps its working border.
    expect_frame(r.screen, 9, 7, 9, 32, single_lines, 0x41);
}

// The real companion programs, started from the directory they are built in.
class Companions : public Showcase {
protected:
    Result launch(const std::string &keys)
    {
        // Removing the tone log means `tones` holds only this run's tones.
        fs::remove(tones_path);
        Result r = run(keys, {{"KS_PC_SOUND", tones_path}}, COMPANIONS);
        tones = kstest::read_file(tones_path);
        return r;
    }

    Result before_panes() { return launch("Down Enter W"); }

    std::string tones_path = dir / "tones.txt";
    std::string tones;
};

bool on_submenu_frame(int r, int c)
{
    // The submenu frame's rows 9 and 17 and columns 7 and 38, from its frame at 9,7 with height 9
    // and width 32.
    bool across = (r == 9 || r == 17) && c >= 7 && c <= 38;
    bool down = (c == 7 || c == 38) && r >= 9 && r <= 17;
    return across || down;
}

// Cells of a and b that differ, leaving out the submenu's frame.
int differences_off_the_frame(const Screen &a, const Screen &b)
{
    // Compares whole cells, character and attribute, over all 25 × 80 of them.
    int differences = 0;
    for (int r = 0; r < 25; r++)
        for (int c = 0; c < 80; c++)
            if (!on_submenu_frame(r, c) && a.image.cells[r * 80 + c] != b.image.cells[r * 80 + c])
                differences++;
    return differences;
}

// sampler's sections, each looked at, and out through its menu's Exit item.
const std::string sampler_tour = "C Enter Space T Enter Space Space W Enter Space Space Space "
                                 "S Enter Space Space Space M Enter Enter e Enter b Enter x Enter";

TEST_F(Companions, WindowSystemLeavesItsLastScreenAndOnlyTheSubmenuFrameIsRedrawn)
{
    const std::string inside = "Down Enter W Enter Space Space Space";
    Result during = launch(inside);
    Result after = launch(inside + " Esc");
    EXPECT_EQ(during.outcome.status, 124) << "the script ran out in panes";
    EXPECT_EQ(after.outcome.status, 124) << "and here back in the submenu";
    EXPECT_EQ(differences_off_the_frame(during.screen, after.screen), 0);
    // Row 1 differs from the screen before panes started, so panes did draw.
    EXPECT_NE(during.screen.text(1, 0, 80), before_panes().screen.text(1, 0, 80)) << "panes drew its screen";
    expect_frame(after.screen, 9, 7, 9, 32, double_lines, 0x4E);
}

TEST_F(Companions, DataEntryGivesBackTheScreenItStartedOnAndTheSubmenuIsFramedAgain)
{
    Result before = launch("Down Enter D");
    Result during = launch("Down Enter D Enter text:Ada");
    Result after = launch("Down Enter D Enter text:Ada Esc");
    EXPECT_GT(differences_off_the_frame(before.screen, during.screen), 0) << "formkit's form was on the screen";
    // After data entry leaves, the whole dump, frame included, equals the one from before it
    // started.
    EXPECT_EQ(after.dump, before.dump);
    expect_frame(after.screen, 9, 7, 9, 32, double_lines, 0x4E);
}

TEST_F(Companions, GeneralDemoGivesBackTheScreenFromBeforeExactlyAndSoundsOnlyWithSound)
{
    struct Case {
        const char *item;
        bool sounds;
    } cases[] = {{"w", true}, {"n", false}};
    for (const Case &c : cases) {
        Result before = launch(std::string("Down Enter ") + c.item);
        Result during = launch(std::string("Down Enter ") + c.item + " Enter");
        Result after = launch(std::string("Down Enter ") + c.item + " Enter " + sampler_tour);
        EXPECT_EQ(after.outcome.status, 124) << c.item;
        EXPECT_NE(during.dump, before.dump) << c.item << ": sampler ran on the full-screen window";
        // After sampler's tour, the dump must equal the one from before sampler started, for both
        // items.
        EXPECT_EQ(after.dump, before.dump) << c.item;
        EXPECT_EQ(!tones.empty(), c.sounds) << c.item << " tones: " << tones;
    }
}

TEST_F(Companions, OneScriptThroughEveryDemoItemAndOut)
{
    Result with_sound = launch("Down Enter w Enter " + sampler_tour);
    std::string tones_of_one_tour = tones;
    // Each demo item runs in turn, then both menus are left; the tone log from this run must match
    // one sound tour alone.
    Result r = launch("Down Enter W Enter Esc D Enter Esc w Enter " + sampler_tour + " n Enter " + sampler_tour +
                      " x Enter x Enter");
    EXPECT_EQ(r.outcome.status, 0) << r.outcome.err;
    EXPECT_EQ(tones, tones_of_one_tour) << "the silent run added no tones";
    EXPECT_FALSE(tones.empty());
}

// ---- Leaving ----------------------------------------------------------------------------------

TEST_F(Showcase, ExitGivesBackTheScreenAndTheCursorAsTheyWere)
{
    // Five ways out: Exit by its key, End to the last item, Exit after a page and the submenu, a
    // mouse click on the x of Exit at row 13, column 9, and six Downs to item 7.
    std::string keys[] = {
        "x Enter",
        "End Enter",
        "Enter" + presses(4) + " Down Enter x Enter x Enter",
        "click:13,9",
        "Down Down Down Down Down Down Enter",
    };
    for (const std::string &k : keys) {
        Result r = run(k);
        EXPECT_EQ(r.outcome.status, 0) << k;
        // `EXPECT_TRUE` rather than `EXPECT_EQ`, so a failure does not print both dumps.
        EXPECT_TRUE(r.dump == kstest::patterned_screen_dump()) << k;
    }
}

TEST_F(Showcase, WithoutAMouseDriverItRunsTheSame)
{
    // The same keys as an exit with a mouse driver must give the same start screen back.
    Result r = run("Enter" + presses(4) + " x Enter", {{"KS_PC_MOUSE", "0"}});
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(r.dump, kstest::patterned_screen_dump());
}

TEST_F(Showcase, HoldsOneMarkerForEachLibraryModuleAndNoneOfItsOwn)
{
    std::vector<std::string> found = kstest::module_markers(kstest::read_file(SHOWCASE_STRIPPED));
    std::set<std::string> names;
    for (const std::string &m : found) {
        ASSERT_EQ(m.substr(0, 4), "@KS ");
        // The module name runs from after "@KS " to the next blank.
        std::string name = m.substr(4, m.find(' ', 4) - 4);
        EXPECT_TRUE(name.ends_with(".cpp")) << m;
        EXPECT_NE(name, "showcase.cpp");
        names.insert(name);
    }
    EXPECT_EQ(found.size(), 46u);
    // 46 markers with 46 distinct names means every module appears exactly once.
    EXPECT_EQ(names.size(), 46u);
    EXPECT_TRUE(names.count("ks_init.cpp") && names.count("cur_restore.cpp") && names.count("m_choice.cpp"));
}

} // namespace
