// showcase in a pseudo-terminal of the test's own: the bytes the terminal
// receives for one move of the main menu's highlight.
#include "run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The machine's settings left in the tests' environment, which the program
// must run without.
void drop_machine_settings()
{
    std::vector<std::string> names;
    for (char **e = environ; *e; e++)
        if (std::string entry = *e; entry.starts_with("KS_PC_"))
            names.push_back(entry.substr(0, entry.find('=')));
    for (const std::string &name : names)
        unsetenv(name.c_str());
}

// The program draws an update in one write, so a short quiet ends what
// read_until_quiet reads of it.
using kstest::read_until_quiet;

class ShowcaseInPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        winsize size{25, 80, 0, 0};
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("KS_PC", "terminal", 1);
            drop_machine_settings();
            execl(SHOWCASE_PATH, "showcase", static_cast<char *>(nullptr));
            _exit(127);
        }
    }

    void TearDown() override
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }

    void type(const std::string &keys) { ASSERT_EQ(write(fd_, keys.data(), keys.size()), ssize_t(keys.size())); }

    int fd_ = -1;
    pid_t pid_ = -1;
};

// Two rows change: the old item back to normal, the new one highlighted.
// Written cell by cell with their colours they cannot take fewer than about
// 74 bytes; the update may take at most 80, with no trip of the hidden
// cursor and no colour reset after it.
TEST_F(ShowcaseInPty, OneHighlightMoveTakesAtMost80Bytes)
{
    std::string start = read_until_quiet(fd_, 500);
    ASSERT_NE(start.find("ibrary Notes"), std::string::npos) << "the main menu is drawn";
    type("\033OB"); // Down, as a terminal in keypad mode sends it
    std::string move = read_until_quiet(fd_, 300);
    EXPECT_GT(move.size(), 0u);
    EXPECT_LE(move.size(), 80u) << move;
    EXPECT_EQ(move.find("\033[0m"), std::string::npos) << "no reset after the update";
    EXPECT_FALSE(move.ends_with("H")) << "no move of the hidden cursor after the cells";
}

} // namespace
