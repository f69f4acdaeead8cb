// A program with a beep and a delay of its own in a real terminal (tmux):
// its beep sounds the speaker, which rings the terminal's bell, and neither
// the run time nor the terminal front end calls back into the program's
// beep, which once made them call each other without end.
#include "../terminal/tmux.h"
#include "one_command.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
