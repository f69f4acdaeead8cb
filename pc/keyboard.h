// The BIOS keyboard service, interrupt 16h.
#pragma once

#include <dos.h>

namespace pc {

class Machine;

// Function 0: the next key, AH scan code and AL character code, waiting for
// one. Any other function changes nothing.
void keyboard_bios(Machine &machine, REGS &r);

} // namespace pc
