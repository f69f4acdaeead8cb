// Giving the terminal back when a signal ends the program.
#pragma once

#include <string_view>
#include <termios.h>

namespace pc {

// Catch the signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT)
// and the crash signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE), each unless it is
// ignored. A caught signal gives the terminal back while armed, then goes on
// to what handled it before (the default action, which ends the program with
// the signal's status), as if it had never been caught.
void terminal_signals_catch();

// From now on, give the terminal back by writing give_back to descriptor fd
// and restoring its modes to shell_modes, then write out what the program's
// standard output has left in the file replay (when it is not -1).
void terminal_signals_arm(int fd, std::string_view give_back, const termios &shell_modes, int replay = -1);

// The terminal is the shell's again (suspended or ended): nothing to give back.
void terminal_signals_disarm();

// Let every caught signal go back to what handled it before.
void terminal_signals_release();

} // namespace pc
