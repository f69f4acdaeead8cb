// The cursor hidden, a block, or the underline of the mode, as the BIOS cursor
// shape.
#include "conio/text_window.h"
#include "bios_data.h"

#include <conio.h>

extern "C" void _setcursortype(int cur_t)
{
    pc::Machine &machine = ksdos::console();
    bool monochrome = machine.video_mode() == 7;
    uint16_t shape;
    switch (cur_t) {
    case _NOCURSOR:
        shape = 0x2000;
        break;
    case _SOLIDCURSOR:
        shape = monochrome ? 0x000C : 0x0007;
        break;
    default:
        shape = monochrome ? 0x0B0C : 0x0607;
        break;
    }
    machine.memory.write_word(pc::bda::cursor_shape, shape);
}
