// A program on the library driven from the command line: the input script,
// the screen dump and the machine's settings, end to end.
#include "run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

using kstest::run;

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    return result;
}

class MenuDemo : public ::testing::Test {
protected:
    kstest::Outcome run_with(const std::string &keys, std::map<std::string, std::string> env = {})
    {
        env["KS_PC"] = "headless";
        env["KS_PC_KEYS"] = keys;
        env["KS_PC_DUMP"] = dump_path;
        return run(MENU_DEMO, {}, env);
    }
    std::vector<std::string> dump() const { return lines(kstest::read_file(dump_path)); }

    kstest::TempDir dir;
    std::string dump_path = dir / "screen.txt";
};

TEST_F(MenuDemo, ScriptRunsTheMenuToItsEndAndTheDumpShowsTheScreen)
{
    kstest::Outcome out = run_with("Enter Q Enter");
    EXPECT_EQ(out.status, 0) << out.err;
    std::vector<std::string> screen = dump();
    ASSERT_EQ(screen.size(), 52u);
    EXPECT_EQ(screen[22].substr(0, 25), "   Hello from item 1     ") << "the message window stays";
    EXPECT_EQ(screen[3], std::string(80, ' ')) << "the menu window is hidden again";
    EXPECT_EQ(screen[47].substr(0, 4), "4f4f");
    EXPECT_EQ(screen[51], "cursor 0 0 6 7") << "the cursor is given back";
}

TEST_F(MenuDemo, AUsedUpScriptEndsWithStatus124AndDumpsTheScreen)
{
    kstest::Outcome out = run_with("Down");
    EXPECT_EQ(out.status, 124);
    std::vector<std::string> screen = dump();
    ASSERT_EQ(screen.size(), 52u);
    EXPECT_EQ(screen[4].substr(10, 28), "║   Hello              ║");
    EXPECT_EQ(screen[5].substr(10, 28), "║   Quit               ║");
    EXPECT_EQ(screen[26 + 5].substr(2 * 13, 12), "717171717171") << "Quit is highlighted";
}

TEST_F(MenuDemo, MousePressesAreSkippedWithoutADriver)
{
    // " Hello " is on screen row 4 from column 13.
    kstest::Outcome with_mouse = run_with("click:4,15 Q Enter");
    EXPECT_EQ(with_mouse.status, 0);
    EXPECT_NE(dump()[22].find("Hello from item 1"), std::string::npos);

    kstest::Outcome without = run_with("click:4,15 Q Enter", {{"KS_PC_MOUSE", "0"}});
    EXPECT_EQ(without.status, 0);
    EXPECT_EQ(dump()[22].find("Hello"), std::string::npos);
}

TEST_F(MenuDemo, MonochromeMachineShowsTheSameScreen)
{
    kstest::Outcome out = run_with("Down", {{"KS_PC_MODE", "7"}});
    EXPECT_EQ(out.status, 124);
    std::vector<std::string> screen = dump();
    ASSERT_EQ(screen.size(), 53u);
    EXPECT_EQ(screen[5].substr(10, 28), "║   Quit               ║");
    EXPECT_EQ(screen[51], "cursor 5 13 27 12") << "on the highlighted item, turned off";
    EXPECT_EQ(screen[52], "mode 7");
}

TEST_F(MenuDemo, BadSettingsStopTheProgramBeforeItRuns)
{
    struct Case {
        std::map<std::string, std::string> env;
        std::string message;
    } cases[] = {
        {{{"KS_PC_KEYS", "Enter Bogus"}}, "menu_demo: KS_PC_KEYS: unknown input \"Bogus\"\n"},
        {{{"KS_PC_MODE", "5"}}, "menu_demo: KS_PC_MODE must be 3 or 7, not \"5\"\n"},
        {{{"KS_PC", "window"}}, "menu_demo: KS_PC must be terminal, headless or web, not \"window\"\n"},
        {{{"KS_PC_DUMP", "/nonexistent/dir/screen.txt"}},
         "menu_demo: KS_PC_DUMP: cannot write \"/nonexistent/dir/screen.txt\"\n"},
        {{{"KS_PC_KEYS", "click:40,2"}},
         "menu_demo: KS_PC_KEYS: \"click:40,2\" is outside the screen: rows are 0 to 24, columns 0 to 79\n"},
        {{{"KS_PC_SCREEN", "/"}}, "menu_demo: KS_PC_SCREEN: cannot read \"/\": Is a directory\n"},
        {{{"KS_PC_SCREEN", "/proc/self/mem"}},
         "menu_demo: KS_PC_SCREEN: cannot read \"/proc/self/mem\": Input/output error\n"},
        {{{"KS_PC_SCREEN", "/dev/zero"}},
         "menu_demo: KS_PC_SCREEN: \"/dev/zero\" is larger than a screen dump can be (10081 bytes)\n"},
    };
    for (const Case &c : cases) {
        std::map<std::string, std::string> env = c.env;
        env["KS_PC"] = env.count("KS_PC") ? env["KS_PC"] : "headless";
        if (!env.count("KS_PC_DUMP"))
            env["KS_PC_DUMP"] = dump_path;
        if (!env.count("KS_PC_KEYS"))
            env["KS_PC_KEYS"] = "Q Enter";
        kstest::Outcome out = run(MENU_DEMO, {}, env);
        EXPECT_EQ(out.status, 2) << c.message;
        EXPECT_EQ(out.err, c.message);
        EXPECT_EQ(out.out, "");
        EXPECT_EQ(kstest::read_file(dump_path), "") << "nothing ran, nothing was dumped";
    }
}

// A dump that was asked for and could not be written fails the program,
// however it ended.
TEST_F(MenuDemo, ADumpThatCannotBeWrittenIsAFailure)
{
    for (const char *keys : {"Q Enter", "Down"}) {
        kstest::Outcome out = run(MENU_DEMO, {}, {{"KS_PC", "headless"}, {"KS_PC_KEYS", keys}, {"KS_PC_DUMP", "/dev/full"}});
        EXPECT_EQ(out.status, 2) << keys;
        EXPECT_EQ(out.err, "menu_demo: KS_PC_DUMP: cannot write \"/dev/full\"\n") << keys;
    }
}

// The dump's file is made only when the dump is written, and the tone log's
// when the machine starts: a program refused by its terminal leaves neither.
TEST_F(MenuDemo, ARefusedProgramLeavesNoDumpFile)
{
    std::string tones_path = dump_path + ".tones";
    kstest::Outcome out =
        run(MENU_DEMO, {}, {{"KS_PC", "terminal"}, {"KS_PC_DUMP", dump_path}, {"KS_PC_SOUND", tones_path}});
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.err, "menu_demo: KS_PC=terminal: standard input is not a terminal\n");
    EXPECT_FALSE(std::filesystem::exists(dump_path));
    EXPECT_FALSE(std::filesystem::exists(tones_path));
}

// Run without a terminal and without being told, a program that waits for
// input says why it ends; told to run headless, or given a script, it
// needs no word.
TEST_F(MenuDemo, HeadlessWithoutBeingToldSaysWhyItEnds)
{
    kstest::Outcome out = run(MENU_DEMO, {}, {{"KS_PC", ""}, {"KS_PC_KEYS", ""}});
    EXPECT_EQ(out.status, 124);
    EXPECT_EQ(out.err, "menu_demo: standard input is not a terminal, so the machine ran headless, and with no "
                       "KS_PC_KEYS the program waited for input that cannot come (status 124)\n");
    EXPECT_EQ(run(MENU_DEMO, {}, {{"KS_PC", "headless"}, {"KS_PC_KEYS", ""}}).err, "");
    EXPECT_EQ(run(MENU_DEMO, {}, {{"KS_PC", ""}, {"KS_PC_KEYS", "Down"}}).err, "");
}

// A program that looks for a key while it works is not idle: a used-up
// script ends only a program that waits, so this one runs to its end.
TEST(BusyProgram, RunsToItsEndHeadlessWithItsScriptUsedUp)
{
    kstest::TempDir dir;
    kstest::Outcome out = run(BUSY_COUNTER, {}, {{"KS_PC", "headless"}, {"KS_PC_KEYS", ""}, {"KS_PC_DUMP", dir / "s"}});
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_NE(kstest::read_file(dir / "s").find("step 200"), std::string::npos);

    out = run(BUSY_COUNTER, {}, {{"KS_PC", "headless"}, {"KS_PC_KEYS", "x"}});
    EXPECT_EQ(out.status, 3) << "a key still stops it";
}

// Drawing with the block calls is work too, on the screen or off it: a
// program that builds its frames in a page not shown is not idle either.
TEST(BusyProgram, DrawingWithTheBlockCallsOffTheScreenRunsToItsEnd)
{
    kstest::TempDir dir;
    kstest::Outcome out = run(BACK_PAGE, {}, {{"KS_PC", "headless"}, {"KS_PC_KEYS", ""}, {"KS_PC_DUMP", dir / "s"}});
    EXPECT_EQ(out.status, 0) << out.err;
    std::vector<std::string> screen = lines(kstest::read_file(dir / "s"));
    ASSERT_EQ(screen.size(), 52u);
    EXPECT_EQ(screen[0].substr(0, 9), "step 200 ");
    EXPECT_EQ(screen[26].substr(0, 4), "1f1f");

    out = run(BACK_PAGE, {}, {{"KS_PC", "headless"}, {"KS_PC_KEYS", "x"}});
    EXPECT_EQ(out.status, 3) << "a key still stops it";
}

} // namespace
