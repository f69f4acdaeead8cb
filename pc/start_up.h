// How a program starts on the machine and how it ends: the settings checked
// and the machine made or joined at the program's first call into it, the
// work done when the program ends, and the statuses it ends with when the
// machine stops it.
#pragma once

#include <string>

namespace pc {

// The program cannot run as it was set up (a bad setting, a front end that
// cannot show the machine) or the machine cannot be made.
inline constexpr int refused_status = 2;

// The input is used up and the program waits for more.
inline constexpr int input_exhausted_status = 124;

// The program is built with the DOS run time, which says so when the
// program starts, before the machine is made: the machine then powers on as
// a PC's BIOS leaves it, bit 7 of an attribute blinking, and a terminal
// keeps the program's last screen after it ends.
void run_dos_program();
bool dos_program();

// Say why the program cannot run, as "program: message" on standard error,
// and end it with refused_status.
[[noreturn]] void refuse(const std::string &message);

} // namespace pc
