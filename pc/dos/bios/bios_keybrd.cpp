// _bios_keybrd: the BIOS keyboard, interrupt 16h.
#include "bios_call.h"

#include <bios.h>

extern "C" unsigned _bios_keybrd(unsigned service)
{
    return ksdos::keyboard_call(service);
}
