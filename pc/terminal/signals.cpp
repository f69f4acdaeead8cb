#include "terminal/signals.h"
#include "write_all.h"
#include "program_interrupts.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace pc {

namespace {

constexpr std::array ending_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// The record is filled only while disarmed and read by a handler only while
// armed; the signal fences keep the compiler from moving the filling past
// the arming. A handler may run at any moment, so it never allocates.
HandOver hand_over;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t taken_back = 0;
bool catching = false;
bool catching_stop = false;
struct sigaction previous[NSIG];

// Copy what the program wrote to its standard output while the terminal was
// the machine's screen onto the terminal, where the user can read it.
void replay_output()
{
    if (hand_over.replay < 0 || lseek(hand_over.replay, 0, SEEK_SET) != 0)
        return;
    char buffer[512];
    ssize_t n;
    while ((n = read(hand_over.replay, buffer, sizeof buffer)) > 0)
        write_all(hand_over.fd, {buffer, static_cast<size_t>(n)});
}

void give_back()
{
    write_all(hand_over.fd, hand_over.give_back);
    tcsetattr(hand_over.fd, TCSADRAIN, &hand_over.shell_modes);
}

// Give the terminal back, then hand the signal to its previous handler: the
// signal is blocked while this runs, so raising it again takes effect as soon
// as this returns (a fault also simply happens again).
extern "C" void give_back_and_pass_on(int number)
{
    int saved_errno = errno;
    // In a program built with the DOS run time Ctrl-C is the user's break,
    // taken at its next call into the machine; a second before then ends it.
    if (number == SIGINT && program_interrupts_served() && user_break())
        return;
    if (armed) {
        armed = 0;
        give_back();
        replay_output();
    }
    sigaction(number, &previous[number], nullptr);
    raise(number);
    errno = saved_errno;
}

void catch_stop();

// Give the terminal back and stop as SIGTSTP's default action does; when the
// shell lets the program go on, take the terminal again. Without this the
// shell would get a terminal in the program's modes, and the program its
// terminal back without its modes (every motion of the mouse, the keypad).
extern "C" void stop_and_take_back(int)
{
    int saved_errno = errno;
    bool was_armed = armed;
    if (was_armed)
        give_back();
    // The default action, taken at once: unblocked, the signal stops the
    // program inside this handler.
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    catch_stop();
    if (was_armed && armed) {
        tcsetattr(hand_over.fd, TCSADRAIN, &hand_over.program_modes);
        write_all(hand_over.fd, hand_over.take_back);
        taken_back = 1;
    }
    errno = saved_errno;
}

void catch_stop()
{
    struct sigaction action {};
    action.sa_handler = stop_and_take_back;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

// A signal the program was started with ignored stays ignored.
bool ignored(const struct sigaction &action)
{
    return action.sa_handler == SIG_IGN && !(action.sa_flags & SA_SIGINFO);
}

} // namespace

void terminal_signals_catch()
{
    if (catching)
        return;
    catching = true;
    for (int number : ending_signals) {
        sigaction(number, nullptr, &previous[number]);
        if (ignored(previous[number]))
            continue;
        struct sigaction action {};
        action.sa_handler = give_back_and_pass_on;
        // A program whose parent was killed finds its terminal taken by the
        // shell, where setting the modes would stop it or fail: held, SIGTTOU
        // lets it give them back all the same.
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, SIGTTOU);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
    // A shell without job control ignores SIGTSTP for its programs; another
    // handler is left alone.
    sigaction(SIGTSTP, nullptr, &previous[SIGTSTP]);
    catching_stop = previous[SIGTSTP].sa_handler == SIG_DFL && !(previous[SIGTSTP].sa_flags & SA_SIGINFO);
    if (catching_stop)
        catch_stop();
}

void terminal_signals_arm(const HandOver &record)
{
    armed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    hand_over = record;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    armed = 1;
}

void terminal_signals_disarm()
{
    armed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void terminal_signals_release()
{
    terminal_signals_disarm();
    if (!catching)
        return;
    catching = false;
    for (int number : ending_signals)
        sigaction(number, &previous[number], nullptr);
    if (catching_stop)
        sigaction(SIGTSTP, &previous[SIGTSTP], nullptr);
    catching_stop = false;
}

bool terminal_signals_taken_back()
{
    if (!taken_back)
        return false;
    taken_back = 0;
    return true;
}

} // namespace pc
