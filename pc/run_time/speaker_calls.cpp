// The speaker and the passing of time, shared by the run time's calls.
#include "run_time/speaker_calls.h"
#include "machine.h"

namespace pc {

void speaker_sound(unsigned frequency)
{
    Machine &machine = pc::machine();
    machine.note_change();
    if (machine.speaker.sound(frequency))
        machine.front_end().beep();
    else
        machine.front_end().silence();
}

void speaker_off()
{
    Machine &machine = pc::machine();
    machine.note_change();
    machine.speaker.nosound();
    machine.front_end().silence();
}

void pass_time(unsigned milliseconds)
{
    pc::machine().pass_time(milliseconds);
}

} // namespace pc
