// _bios_equiplist: the equipment word, interrupt 11h.
#include "bios_call.h"

#include <bios.h>

extern "C" unsigned _bios_equiplist(void)
{
    return static_cast<unsigned>(ksdos::word_service(0x11));
}
