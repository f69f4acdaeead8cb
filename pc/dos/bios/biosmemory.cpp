// biosmemory: the KiB of conventional memory, interrupt 12h.
#include "bios_call.h"

#include <bios.h>

extern "C" int biosmemory(void)
{
    return static_cast<int>(ksdos::word_service(0x12));
}
