// A program that hangs, for the tests of the helper that runs programs. It
// writes a line on each output, ignores the signals that ask a program
// politely to end, and waits ten minutes: far past any time limit of a test,
// yet not for ever if a test is stopped.
//
// With the argument "child" it ends at once, leaving a child of its own that
// holds both outputs open until nobody reads them any more.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <thread>
#include <unistd.h>

constexpr auto wait_time = std::chrono::minutes(10);

int main(int argc, char **argv)
{
    std::signal(SIGALRM, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    std::puts("waiting");
    std::fflush(stdout);
    std::fputs("waiting for ever\n", stderr);
    if (argc > 1 && std::strcmp(argv[1], "child") == 0) {
        if (fork() != 0)
            return 0;
        // A pipe's writing end reports an error once its reader has gone.
        pollfd out{STDOUT_FILENO, 0, 0};
        poll(&out, 1, std::chrono::milliseconds(wait_time).count());
        return 0;
    }
    std::this_thread::sleep_for(wait_time);
    return 0;
}
