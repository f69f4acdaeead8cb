// Turn the speaker off.
#include "run_time/speaker_calls.h"

#include <dos.h>

extern "C" void nosound(void)
{
    pc::speaker_off();
}
