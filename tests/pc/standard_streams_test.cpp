// A program's standard descriptors: one that is closed when the program
// starts is never the machine's memory, and a standard error that nobody
// reads does not end the program by SIGPIPE before the machine has said
// what is wrong.
#include "run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kstest::lines_of;

// Long enough for a loaded machine; a program that hangs fails the test
// rather than holding it up.
constexpr unsigned time_limit_seconds = 30;

class StandardStreams : public ::testing::Test {
protected:
    kstest::Outcome run(const std::vector<std::string> &steps, std::map<std::string, std::string> env,
                        kstest::RunOptions options)
    {
        env["KS_RECORD"] = record;
        options.time_limit = time_limit_seconds;
        return kstest::run(HAND_OVER, steps, env, "", options);
    }
    std::vector<std::string> recorded() const { return lines_of(kstest::read_file(record)); }

    kstest::TempDir dir;
    std::string record = dir / "record.txt";
};

// ---- Closed when the program starts ----------------------------------------------

struct Closed {
    const char *name;
    int fd;
    const char *view; // KS_PC
    const char *out, *err;
};

void PrintTo(const Closed &c, std::ostream *out)
{
    *out << c.name;
}

const std::map<std::string, std::string> web_on_any_port = {{"KS_PC_WEB", "127.0.0.1:0"}};

class ClosedAtStart : public StandardStreams, public ::testing::WithParamInterface<Closed> {};

// The program writes on both outputs and reads its input once the machine is
// up: a closed descriptor behaves as /dev/null, and nothing written, the web
// view's address with its key included, lands in the PC's memory at
// 0000:0000, where the memory file would have taken it.
TEST_P(ClosedAtStart, BehavesAsNullAndNothingWrittenLandsInTheMachine)
{
    const Closed &c = GetParam();
    std::map<std::string, std::string> env = web_on_any_port;
    env["KS_PC"] = c.view;
    kstest::Outcome outcome = run({"cursor:0,0", "say:written", "input", "low:64"}, env, {.closed = c.fd});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"hand_over input 0", "hand_over low " + std::string(128, '0')}));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, ClosedAtStart,
    ::testing::Values(Closed{"StandardInput", 0, "headless", "written\n", "written\n"},
                      Closed{"StandardOutput", 1, "headless", "", "written\n"},
                      Closed{"StandardError", 2, "headless", "written\n", ""},
                      Closed{"StandardErrorOfAWebView", 2, "web", "written\n", ""}),
    [](const ::testing::TestParamInfo<Closed> &info) { return std::string(info.param.name); });

// ---- Standard error that nobody reads ---------------------------------------------

struct Unread {
    const char *name;
    std::map<std::string, std::string> env;
    std::vector<std::string> steps;
    int status;
};

void PrintTo(const Unread &c, std::ostream *out)
{
    *out << c.name;
}

class ErrorUnread : public StandardStreams, public ::testing::WithParamInterface<Unread> {};

// The machine's message goes unheard and the program ends as it would have
// with it heard; the program's own write meets SIGPIPE as it always did.
TEST_P(ErrorUnread, EndsWithTheStatusOfTheMessageNotBySignal)
{
    const Unread &c = GetParam();
    std::map<std::string, std::string> env = c.env;
    env.insert(web_on_any_port.begin(), web_on_any_port.end());
    kstest::Outcome outcome = run(c.steps, env, {.error_unread = true});
    EXPECT_EQ(outcome.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorUnread,
    ::testing::Values(
        Unread{"BadKeyScriptIsRefusedWithStatus2", {{"KS_PC", "headless"}, {"KS_PC_KEYS", "Bogus"}}, {"cursor:0,0"}, 2},
        // Nobody could ever be told where the view is.
        Unread{"WebViewWhoseAddressCannotBeToldEndsWithStatus2", {{"KS_PC", "web"}}, {"cursor:0,0"}, 2},
        Unread{"UnwritableDumpEndsWithStatus2", {{"KS_PC", "headless"}, {"KS_PC_DUMP", "/dev/full"}}, {"cursor:0,0"}, 2},
        Unread{"UnaskedHeadlessWaitEndsWith124", {{"KS_PC", ""}, {"KS_PC_KEYS", ""}}, {"key"}, 124},
        Unread{"ProgramsOwnWriteStillMeetsSigpipe", {{"KS_PC", "headless"}}, {"cursor:0,0", "say:x"}, 128 + SIGPIPE}),
    [](const ::testing::TestParamInfo<Unread> &info) { return std::string(info.param.name); });

} // namespace
