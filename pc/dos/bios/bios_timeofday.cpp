// _bios_timeofday: the timer's tick count, interrupt 1Ah, into *timeval.
#include "bios_call.h"

#include <bios.h>

extern "C" unsigned _bios_timeofday(unsigned service, long *timeval)
{
    long ticks = ksdos::tick_count(service == _TIME_SETCLOCK, *timeval);
    if (service == _TIME_GETCLOCK)
        *timeval = ticks;
    return 0;
}
