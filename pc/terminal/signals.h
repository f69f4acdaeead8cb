// Giving the terminal back when a signal ends or stops the program, and
// taking it again when the stopped program goes on.
#pragma once

#include <string>
#include <termios.h>

namespace pc {

// Everything a handler needs to give the terminal back and take it again.
struct HandOver {
    int fd = -1;                // the terminal
    std::string give_back;      // bytes that give it to the shell
    std::string take_back;      // bytes that take it again after a stop
    termios shell_modes{};      // line modes the shell had
    termios program_modes{};    // line modes the program uses
    int replay = -1;            // the program's kept standard output, or -1
};

// Catch the signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT),
// the crash signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE) and the terminal's
// stop (SIGTSTP), each unless it is ignored. A caught ending signal gives
// the terminal back while armed, then goes on to what handled it before (the
// default action, which ends the program with the signal's status), as if it
// had never been caught. SIGTSTP gives the terminal back, stops the program,
// and when the shell lets it go on, takes the terminal again.
void terminal_signals_catch();

// From now on, hand the terminal over as hand_over says.
void terminal_signals_arm(const HandOver &hand_over);

// The terminal is the shell's or another program's (suspended or ended):
// nothing to give back, and nothing to take again after a stop.
void terminal_signals_disarm();

// Let every caught signal go back to what handled it before.
void terminal_signals_release();

// Whether the program was stopped and has taken the terminal again since the
// last ask: what the terminal shows is then unknown.
bool terminal_signals_taken_back();

} // namespace pc
