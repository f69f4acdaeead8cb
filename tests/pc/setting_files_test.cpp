// The files that the settings name: the screen to start from, the dump and
// the tone log are files, or character devices such as /dev/null; a named
// pipe is refused before the program runs, and never waited on.
#include "headless.h"
#include "machine.h"
#include "run.h"
#include "testing.h"
#include "write_all.h"

#include <dos.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Long enough for a loaded machine: a program that waits on a pipe fails the
// test rather than holding it up.
constexpr unsigned time_limit_seconds = 30;

class SettingFiles : public ::testing::Test {
protected:
    // hand_over with a dump and a tone log in fresh files, unless env says otherwise.
    kstest::Outcome run(const std::vector<std::string> &steps, const std::map<std::string, std::string> &env)
    {
        std::map<std::string, std::string> all = {{"KS_PC", "headless"}, {"KS_RECORD", record},
                                                  {"KS_PC_DUMP", dump}, {"KS_PC_SOUND", tones}};
        for (const auto &[name, value] : env)
            all[name] = value;
        return kstest::run(HAND_OVER, steps, all, "", {.time_limit = time_limit_seconds});
    }

    kstest::TempDir dir;
    std::string record = dir / "record.txt";
    std::string dump = dir / "screen.txt";
    std::string tones = dir / "tones.txt";
    std::string pipe = dir / "pipe";
};

// ---- Named pipes ------------------------------------------------------------------

class NamedPipe : public SettingFiles, public ::testing::WithParamInterface<const char *> {};

// Refused with a message at the program's first call into the machine,
// before that call does anything: nothing after it runs, and no dump and no
// tone log are left behind.
TEST_P(NamedPipe, IsRefusedAtTheFirstCallIntoTheMachine)
{
    const char *variable = GetParam();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    kstest::Outcome outcome = run({"cursor:0,0", "pid"}, {{variable, pipe}});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, std::string("hand_over: ") + variable + ": \"" + pipe + "\" is a named pipe, not a file\n");
    EXPECT_FALSE(std::filesystem::exists(record)) << "the program ran";
    EXPECT_FALSE(std::filesystem::exists(dump));
    EXPECT_FALSE(std::filesystem::exists(tones));
}

INSTANTIATE_TEST_SUITE_P(Settings, NamedPipe, ::testing::Values("KS_PC_SCREEN", "KS_PC_DUMP", "KS_PC_SOUND", "KS_PC_RECORD"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param);
                         });

// A pipe made at the dump's or the tone log's path after the settings were
// checked, with nobody at its other end or with a reader there, is not
// written to: the machine neither waits for a reader nor feeds one.
TEST_F(SettingFiles, PipeMadeWhileTheProgramRunsIsNotWritten)
{
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    alarm(time_limit_seconds); // a wait on the pipe ends the test
    for (bool with_reader : {false, true}) {
        SCOPED_TRACE(with_reader ? "with a reader" : "with nobody at the other end");
        int reader = with_reader ? open(pipe.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        pc::Settings settings;
        settings.dump_path = pipe;
        settings.sound_path = pipe;
        pc::Machine &machine = pc::install_machine(settings, std::make_unique<pc::HeadlessFrontEnd>());
        sound(440);
        nosound();
        EXPECT_FALSE(machine.speaker.log_complete());
        EXPECT_FALSE(machine.write_dump());
        if (reader >= 0) {
            char byte;
            EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the reader";
            close(reader);
        }
    }
    alarm(0);
    pc::test::reset();
}

// ---- A tone log that cannot be written -----------------------------------------------

struct ToneLog {
    const char *name;
    const char *path;
    std::vector<std::string> steps;
    int status;
    const char *err;
};

void PrintTo(const ToneLog &c, std::ostream *out)
{
    *out << c.name;
}

class ToneLogEnding : public SettingFiles, public ::testing::WithParamInterface<ToneLog> {};

// A tone log that could not be written is reported when the program ends and
// fails it, whatever status it was ending with, as an unwritten dump does.
TEST_P(ToneLogEnding, FailsTheProgramWhenItCannotBeWritten)
{
    const ToneLog &c = GetParam();
    kstest::Outcome outcome = run(c.steps, {{"KS_PC_SOUND", c.path}});
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_TRUE(std::filesystem::exists(dump)) << "the screen was dumped all the same";
}

const char *const full_message = "hand_over: KS_PC_SOUND: cannot write \"/dev/full\"\n";

INSTANTIATE_TEST_SUITE_P(
    Endings, ToneLogEnding,
    ::testing::Values(ToneLog{"FullDevice", "/dev/full", {"tone:440,20"}, 2, full_message},
                      ToneLog{"FullDeviceWhenTheInputRunsOut", "/dev/full", {"tone:440,20", "key"}, 2, full_message},
                      ToneLog{"FullDeviceWithoutATone", "/dev/full", {"cursor:0,0"}, 0, ""},
                      ToneLog{"NullDevice", "/dev/null", {"tone:440,20"}, 0, ""}),
    [](const ::testing::TestParamInfo<ToneLog> &info) { return std::string(info.param.name); });

// ---- Writing a whole text ------------------------------------------------------------

// A pipe takes a text larger than its buffer in pieces, as a terminal may:
// every piece goes out, in order.
TEST(WriteAll, GoesOnAfterShortWritesUntilAllIsWritten)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string text(1 << 20, '\0');
    for (size_t i = 0; i < text.size(); i++)
        text[i] = static_cast<char>('a' + i % 26);
    std::string got;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<size_t>(n));
    });
    bool written = pc::write_all(ends[1], text);
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_TRUE(written);
    EXPECT_EQ(got.size(), text.size());
    EXPECT_TRUE(got == text) << "the bytes arrive as written";
}

TEST(WriteAll, SaysSoWhenTheDescriptorTakesNothing)
{
    int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(pc::write_all(fd, "x")) << "a descriptor open for reading only";
    close(fd);
    EXPECT_FALSE(pc::write_all(fd, "x")) << "a closed descriptor";
    EXPECT_TRUE(pc::write_all(fd, "")) << "nothing to write is written at once";
}

} // namespace
