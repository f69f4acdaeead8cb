#include "keyboard.h"
#include "machine.h"

namespace pc {

void keyboard_bios(Machine &machine, REGS &r)
{
    if (r.h.ah == 0x00)
        r.x.ax = machine.read_key();
}

} // namespace pc
