// A recording made in a pseudo-terminal of the test's own: in the terminal
// front end its times are real, and they go on increasing.
#include "recorder.h"
#include "recording.h"
#include "run.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using kstest::read_until_quiet;

TEST(RecordingInATerminal, HasRealTimesThatIncrease)
{
    kstest::TempDir dir;
    std::string path = dir / "run.rec";
    winsize size{25, 80, 0, 0};
    int fd = -1;
    pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        kstest::clear_machine_settings();
        setenv("TERM", "xterm-256color", 1);
        setenv("KS_PC", "terminal", 1);
        setenv("KS_PC_RECORD", path.c_str(), 1);
        setenv("KS_RECORD", (dir / "steps.txt").c_str(), 1);
        execl(HAND_OVER, "hand_over", "draw:0,0,1E41", "key", "draw:1,0,2E42", "key", static_cast<char *>(nullptr));
        _exit(127);
    }
    // Each key is typed once the screen before it is drawn, when the
    // terminal is the program's.
    EXPECT_FALSE(read_until_quiet(fd, 500).empty());
    ASSERT_EQ(write(fd, "a", 1), 1);
    read_until_quiet(fd, 300);
    ASSERT_EQ(write(fd, "b", 1), 1);
    read_until_quiet(fd, 5000);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    pc::Recording recording = pc::parse_recording(kstest::read_file(path)); // throws if a time goes back
    ASSERT_EQ(recording.inputs.size(), 2u);
    EXPECT_EQ(recording.inputs[0].event.key & 0xFF, 'a');
    EXPECT_GT(recording.inputs[0].time, 0);
    EXPECT_GT(recording.inputs[1].time, recording.inputs[0].time) << "the second key came later";
    ASSERT_FALSE(recording.screens.empty());
    for (size_t i = 1; i < recording.screens.size(); i++)
        EXPECT_GE(recording.screens[i].time - recording.screens[i - 1].time, pc::recorded_screen_interval) << i;
    const pc::Screen &last = recording.screens.back().screen;
    EXPECT_EQ(last.cells[0], 0x1E41);
    EXPECT_EQ(last.cells[80], 0x2E42);
}

} // namespace
