// biostime: the timer's tick count, interrupt 1Ah.
#include "bios_call.h"

#include <bios.h>

extern "C" long biostime(int cmd, long newtime)
{
    return ksdos::tick_count(cmd == 1, newtime);
}
