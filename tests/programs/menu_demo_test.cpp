// A program on the library driven from the command line: the input script,
// the screen dump and the machine's settings, end to end.
#include "run.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(screen.size(), 52u);
    EXPECT_EQ(screen[5].substr(10, 28), "║   Quit               ║");
    EXPECT_EQ(screen[51], "cursor 5 13 27 12") << "on the highlighted item, turned off";
}

TEST_F(MenuDemo, BadSettingsStopTheProgramBeforeItRuns)
{
    struct Case {
        std::map<std::string, std::string> env;
        std::string message;
    } cases[] = {
        {{{"KS_PC_KEYS", "Enter Bogus"}}, "menu_demo: KS_PC_KEYS: unknown input \"Bogus\"\n"},
        {{{"KS_PC_MODE", "5"}}, "menu_demo: KS_PC_MODE must be 3 or 7, not \"5\"\n"},
        {{{"KS_PC", "window"}}, "menu_demo: KS_PC must be terminal or headless, not \"window\"\n"},
        {{{"KS_PC_DUMP", "/nonexistent/dir/screen.txt"}},
         "menu_demo: KS_PC_DUMP: cannot write \"/nonexistent/dir/screen.txt\"\n"},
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

} // namespace
