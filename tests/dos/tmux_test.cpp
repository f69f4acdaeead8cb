// A program with a beep and a delay of its own in a real terminal (tmux):
// its beep sounds the speaker, which rings the terminal's bell, and neither
// the run time nor the terminal front end calls back into the program's
// beep, which once made them call each other without end.
#include "../terminal/tmux.h"
#include "one_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using tmuxtest::Tmux;

TEST(OwnBeepInATerminal, RingsTheBellAndEnds)
{
    kstest::TempDir dir;
    std::string program = dir / "ownbeep";
    kstest::Outcome built =
        dostest::build_with_package(PROGRAMS_DIR "/ownbeep.c", dostest::Language::c, program);
    ASSERT_EQ(built.status, 0) << built.err;

    Tmux tmux(80, 25);
    ASSERT_EQ(tmux.format("#{window_bell_flag}"), "0");
    tmux.type("ulimit -c 0; KS_PC=terminal " + program + "; echo ownbeep-status=$?");
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for_text("delays: 2"));
    EXPECT_EQ(tmux.format("#{window_bell_flag}"), "1");
    tmux.type("x");
    EXPECT_TRUE(tmux.wait_for_text("ownbeep-status=0"));
}

// What a DOS program leaves on the screen stays in the terminal after it
// ends, in its colours, as a PC's screen kept it.
TEST(LastScreenInATerminal, StaysAfterTheProgramEnds)
{
    kstest::TempDir dir;
    std::string program = dir / "leftover";
    kstest::Outcome built =
        dostest::build_with_package(PROGRAMS_DIR "/leftover.c", dostest::Language::c, program);
    ASSERT_EQ(built.status, 0) << built.err;

    Tmux tmux(80, 25);
    tmux.type("clear; KS_PC=terminal " + program + "; echo leftover-status=$?");
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for_text("leftover-status=0"));
    std::vector<std::string> rows = tmux.rows();
    size_t top = 0;
    while (top < rows.size() && rows[top].rfind("Squares", 0) != 0)
        top++;
    ASSERT_LT(top + 5, rows.size()) << tmux.screen();
    EXPECT_EQ(rows[top + 1].substr(0, 9), "1 x 1 = 1");
    EXPECT_EQ(rows[top + 3].substr(0, 9), "3 x 3 = 9");
    EXPECT_EQ(rows[top + 4].substr(0, 6), " done ");
    EXPECT_EQ(rows[top + 5].substr(0, 17), "leftover-status=0") << "the shell goes on below";
    tmuxtest::Style heading = tmux.cell(static_cast<int>(top), 0).style;
    EXPECT_NE(heading.fg, -1) << describe(heading);
    tmuxtest::Style done = tmux.cell(static_cast<int>(top + 4), 1).style;
    EXPECT_EQ(done.bg, 1) << describe(done);
    tmuxtest::Style plain = tmux.cell(static_cast<int>(top + 1), 0).style;
    EXPECT_EQ(plain.fg, 7) << "light grey on black, as the PC showed it: " << describe(plain);
    EXPECT_EQ(plain.bg, 0) << describe(plain);
    EXPECT_EQ(tmux.cell(static_cast<int>(top + 1), 20).style, tmuxtest::Style{})
        << "the blanks after a line's text are left to the terminal";
}

// Output shows while the program works on without reading a key or
// waiting, as a PC's screen showed it at once, not only when the program
// next asks for input or ends.
TEST(OutputInATerminal, ShowsWhileTheProgramWorksOn)
{
    kstest::TempDir dir;
    std::string program = dir / "longsum";
    kstest::Outcome built =
        dostest::build_with_package(PROGRAMS_DIR "/longsum.c", dostest::Language::c, program);
    ASSERT_EQ(built.status, 0) << built.err;

    Tmux tmux(80, 25);
    std::string done = dir / "done";
    tmux.type("clear; KS_PC=terminal " + program + " " + done + "; echo longsum-status=$?");
    tmux.keys({"Enter"});
    bool shown = tmux.wait_for_text("Adding up, please wait...");
    std::ofstream(done) << "done\n"; // the program ends either way
    EXPECT_TRUE(shown) << "nothing shown while the program works: " << tmux.screen();
    EXPECT_TRUE(tmux.wait_for_text("longsum-status=0"));
    EXPECT_FALSE(tmux.screen().find("Finished.") == std::string::npos) << tmux.screen();
}

} // namespace
