// The BIOS keyboard service, interrupt 16h.
#pragma once

#include <dos.h>

namespace pc {

class Machine;

// Functions 00h and 10h: the next key, AH scan code and AL character code,
// waiting for one. 01h and 11h: the zero flag clear and the key in AX when
// one waits (it stays waiting), set when none does. 02h: the shift flags
// (AL); 12h: those and the extended ones (AH). Both kinds of function give
// every key, F11 and F12 too: programs of the machine read those with
// function 00h. Any other function changes nothing.
void keyboard_bios(Machine &machine, REGS &r);

} // namespace pc
