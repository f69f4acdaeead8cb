// showcase's launcher in a real terminal: each companion program takes the
// terminal, and showcase takes it back and goes on.
#include "tmux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using tmuxtest::Tmux;

// showcase started from the shell in directory dir; its exit status is
// printed when it ends.
void start_showcase(Tmux &tmux, const std::string &dir)
{
    tmux.type("cd " + dir + " && KS_PC=terminal ./showcase; echo showcase-status=$?");
    tmux.keys({"Enter"});
}

bool in_showcase(Tmux &tmux)
{
    return tmux.wait_for_format("#{alternate_on}", "1");
}

TEST(Launcher, EachCompanionRunsInTheSameTerminalAndShowcaseGoesOn)
{
    Tmux tmux(80, 25);
    // COMPANIONS is a directory holding showcase and the companion programs it launches, as the
    // second test's copy of showcase from it shows.
    start_showcase(tmux, COMPANIONS);
    ASSERT_TRUE(tmux.wait_for_text("Demo Programs"));
    // Down then Enter opens the main menu's second item, whose submenu shows "General ( w/sound)".
    tmux.keys({"Down", "Enter"});
    ASSERT_TRUE(tmux.wait_for_text("General ( w/sound)"));

    tmux.type("W");
    tmux.keys({"Enter"});
    EXPECT_TRUE(tmux.wait_for_text("Step 1 of 21")) << "panes runs";
    tmux.keys({"Escape"});
    // Escape leaves panes's last screen in place, and showcase draws its submenu over it; cell 9,7
    // holds the submenu's double-line corner.
    EXPECT_TRUE(tmux.wait_until([&] { return tmux.screen().find("Step 1 of 21") != std::string::npos &&
                                             tmux.cell(9, 7).text == "╔"; },
                                "panes's last screen, and the submenu framed in double lines"));

    tmux.type("D");
    tmux.keys({"Enter"});
    EXPECT_TRUE(tmux.wait_for_text("Order Form")) << "formkit runs";
    tmux.keys({"Escape"});
    EXPECT_TRUE(tmux.wait_until([&] { return tmux.screen().find("Order Form") == std::string::npos; },
                                "formkit's windows to go"));

    // Both items start sampler; after each one the pane must be back on showcase's alternate
    // screen.
    for (const char *item : {"w", "n"}) {
        tmux.type(item);
        tmux.keys({"Enter"});
        EXPECT_TRUE(tmux.wait_for_text("The kslib library")) << "sampler runs for " << item;
        tmux.keys({"Escape"});
        EXPECT_TRUE(tmux.wait_until([&] { return tmux.screen().find("The kslib library") == std::string::npos; },
                                    "sampler's screen to go"));
        EXPECT_TRUE(in_showcase(tmux));
    }

    // Two x items, each with Enter, back out of the submenu and then the main menu; status 0 and
    // the alternate screen off show the terminal handed back.
    tmux.type("x");
    tmux.keys({"Enter"});
    tmux.type("x");
    tmux.keys({"Enter"});
    EXPECT_TRUE(tmux.wait_for_text("showcase-status=0"));
    EXPECT_EQ(tmux.format("#{alternate_on}"), "0");
}

TEST(Launcher, MissingCompanionIsReportedOnTheRestoredTerminalWithStatus255)
{
    Tmux tmux(80, 25);
    // A directory holding only showcase, so the companion that D starts cannot be found.
    std::string dir = tmux.file("programs");
    fs::create_directory(dir);
    fs::copy_file(fs::path(COMPANIONS) / "showcase", fs::path(dir) / "showcase");
    start_showcase(tmux, dir);
    ASSERT_TRUE(tmux.wait_for_text("Demo Programs"));
    tmux.keys({"Down", "Enter"});
    ASSERT_TRUE(tmux.wait_for_text("Data Entry System"));
    tmux.type("D");
    tmux.keys({"Enter"});
    // The message and the shell's status line appear together on the normal screen, so showcase
    // has already restored the terminal, mouse reporting included, when it reports the failure.
    EXPECT_TRUE(tmux.wait_for_text("Spawn failed\nshowcase-status=255"));
    EXPECT_EQ(tmux.format("#{alternate_on} #{mouse_any_flag}"), "0 0");
}

} // namespace
