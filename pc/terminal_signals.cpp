#include "terminal_signals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace pc {

namespace {

constexpr std::array caught_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// Everything the handler reads is set up before it is armed and only read
// while armed; a handler may run at any moment, so nothing here allocates.
struct GiveBack {
    char bytes[512];
    size_t size = 0;
    int fd = -1;
    termios modes{};
    int replay = -1;
};

GiveBack give_back;
volatile sig_atomic_t armed = 0;
bool catching = false;
struct sigaction previous[NSIG];

// Write all of bytes as far as the terminal takes them; only calls that are
// safe in a signal handler.
void write_all(int fd, const char *bytes, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
}

// Copy what the program wrote to its standard output while the terminal was
// the machine's screen onto the terminal, where the user can read it.
void replay_output()
{
    if (give_back.replay < 0 || lseek(give_back.replay, 0, SEEK_SET) != 0)
        return;
    char buffer[512];
    ssize_t n;
    while ((n = read(give_back.replay, buffer, sizeof buffer)) > 0)
        write_all(give_back.fd, buffer, static_cast<size_t>(n));
}

// Give the terminal back, then hand the signal to its previous handler: the
// signal is blocked while this runs, so raising it again takes effect as soon
// as this returns (a fault also simply happens again).
extern "C" void give_back_and_pass_on(int number)
{
    int saved_errno = errno;
    if (armed) {
        armed = 0;
        write_all(give_back.fd, give_back.bytes, give_back.size);
        tcsetattr(give_back.fd, TCSANOW, &give_back.modes);
        replay_output();
    }
    sigaction(number, &previous[number], nullptr);
    raise(number);
    errno = saved_errno;
}

} // namespace

void terminal_signals_catch()
{
    if (catching)
        return;
    catching = true;
    for (int number : caught_signals) {
        struct sigaction current {};
        sigaction(number, nullptr, &current);
        previous[number] = current;
        if (current.sa_handler == SIG_IGN && !(current.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction action {};
        action.sa_handler = give_back_and_pass_on;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

void terminal_signals_arm(int fd, std::string_view bytes, const termios &shell_modes, int replay)
{
    armed = 0;
    give_back.size = std::min(bytes.size(), sizeof give_back.bytes);
    std::memcpy(give_back.bytes, bytes.data(), give_back.size);
    give_back.fd = fd;
    give_back.modes = shell_modes;
    give_back.replay = replay;
    armed = 1;
}

void terminal_signals_disarm()
{
    armed = 0;
}

void terminal_signals_release()
{
    armed = 0;
    if (!catching)
        return;
    catching = false;
    for (int number : caught_signals)
        sigaction(number, &previous[number], nullptr);
}

} // namespace pc
