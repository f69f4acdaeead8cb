// bioskey: the BIOS keyboard, interrupt 16h.
#include "bios_call.h"

#include <bios.h>

extern "C" int bioskey(int cmd)
{
    return static_cast<int>(ksdos::keyboard_call(static_cast<unsigned>(cmd)));
}
