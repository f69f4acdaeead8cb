// _bios_memsize: the KiB of conventional memory, interrupt 12h.
#include "bios_call.h"

#include <bios.h>

extern "C" unsigned _bios_memsize(void)
{
    return static_cast<unsigned>(ksdos::word_service(0x12));
}
