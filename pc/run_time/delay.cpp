// Wait a number of milliseconds.
#include "run_time/speaker_calls.h"

#include <dos.h>

extern "C" void delay(unsigned milliseconds)
{
    pc::pass_time(milliseconds);
}
