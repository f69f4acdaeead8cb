// A program's start on the machine: its settings are checked at its first
// call into the machine, not while it loads, and a front end it was linked
// without is refused by name.
#include "run.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One run of a program. out is only a prefix of its standard output, while err must match its
// standard error exactly.
struct Start {
    const char *name;
    const char *program;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    int status;
    std::string out, err;
};

void PrintTo(const Start &s, std::ostream *out)
{
    *out << s.name;
}

// Every setting here is invalid. A program that never calls into the machine must still succeed
// with all of them.
const std::map<std::string, std::string> bad_settings = {
    {"KS_PC_SCREEN", "x"}, {"KS_PC_KEYS", "Bogus"}, {"KS_PC_MODE", "9"}, {"KS_PC_FONT", "/nonexistent.psf"}};

// In the second case, "before" appears on both outputs before the first call into the machine
// refuses KS_PC_MODE, so "after" is never printed.
const Start starts[] = {
    // A test program of the machine lists its tests whatever settings the
    // shell left, as test discovery does while the build runs.
    {"ProgramThatNeverUsesTheMachineIgnoresItsSettings", MACHINE_TEST, {"--gtest_list_tests"}, bad_settings, 0,
     "", ""},
    {"BadSettingIsRefusedAtTheFirstCallIntoTheMachine", HAND_OVER, {"say:before", "cursor:0,0", "say:after"},
     {{"KS_PC_MODE", "9"}}, 2, "before\n", "before\nhand_over: KS_PC_MODE must be 3 or 7, not \"9\"\n"},
    {"MissingFontIsRefused", HAND_OVER, {"cursor:0,0"}, {{"KS_PC_FONT", "/nonexistent.psf"}}, 2, "",
     "hand_over: KS_PC_FONT: \"/nonexistent.psf\" cannot be read: No such file or directory\n"},
    {"MalformedFontIsRefused", HAND_OVER, {"cursor:0,0"}, {{"KS_PC_FONT", NOT_A_FONT}}, 2, "",
     std::string("hand_over: KS_PC_FONT: \"") + NOT_A_FONT +
         "\" is not a font the screen can use: it is not a PSF font\n"},
    {"FontOfAnotherSizeIsRefused", HAND_OVER, {"cursor:0,0"}, {{"KS_PC_FONT", LARGE_FONT}}, 2, "",
     std::string("hand_over: KS_PC_FONT: \"") + LARGE_FONT +
         "\" is not a font the screen can use: its glyphs are 12x24 pixels; the screen's cells take fonts of "
         "8x16\n"},
    {"SpleensFontIsTaken", HAND_OVER, {"cursor:0,0"}, {{"KS_PC_FONT", SPLEEN_FONT}}, 0, "", ""},
    {"CoreAloneRunsHeadless", CORE_ONLY, {"cursor:0,0", "say:ran"}, {}, 0, "ran\n", "ran\n"},
    {"CoreAloneRefusesTheWebView", CORE_ONLY, {"cursor:0,0"}, {{"KS_PC", "web"}}, 2, "",
     "hand_over_core_only: KS_PC=web: this program was built without the web view\n"},
    {"CoreAloneRefusesTheTerminal", CORE_ONLY, {"cursor:0,0"}, {{"KS_PC", "terminal"}}, 2, "",
     "hand_over_core_only: KS_PC=terminal: this program was built without the terminal front end; run it "
     "with KS_PC=headless\n"},
};

class StartUp : public ::testing::TestWithParam<Start> {};

TEST_P(StartUp, RunsOrIsRefusedWithItsMessage)
{
    const Start &s = GetParam();
    kstest::TempDir dir;
    std::map<std::string, std::string> env = s.env;
    // emplace does not overwrite existing keys, so a case's own KS_PC such as web or terminal is
    // kept, and headless is only the default.
    env.emplace("KS_RECORD", dir / "record.txt");
    env.emplace("KS_PC", "headless");
    kstest::Outcome outcome = kstest::run(s.program, s.args, env);
    EXPECT_EQ(outcome.status, s.status) << outcome.err;
    // Only the prefix is compared. With an expected out of "", any test listing that MACHINE_TEST
    // prints is accepted.
    EXPECT_EQ(outcome.out.substr(0, s.out.size()), s.out);
    EXPECT_EQ(outcome.err, s.err);
}

INSTANTIATE_TEST_SUITE_P(Programs, StartUp, ::testing::ValuesIn(starts),
                         [](const ::testing::TestParamInfo<Start> &info) { return std::string(info.param.name); });

} // namespace
