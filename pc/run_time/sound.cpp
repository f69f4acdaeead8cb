// Turn the speaker on at a frequency.
#include "run_time/speaker_calls.h"

#include <dos.h>

extern "C" void sound(unsigned frequency)
{
    pc::speaker_sound(frequency);
}
