// biosequip: the equipment word, interrupt 11h.
#include "bios_call.h"

#include <bios.h>

extern "C" int biosequip(void)
{
    return static_cast<int>(ksdos::word_service(0x11));
}
