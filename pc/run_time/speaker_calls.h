// The speaker and the passing of time as the run time drives them. The
// public calls (sound, nosound, delay) are thin wrappers over these, and
// every other part of the run time calls these, never the public names, so
// that a program that defines its own delay or sound takes over only its
// own calls.
#pragma once

namespace pc {

// Start a tone of frequency Hz on the speaker; 0 turns it off.
void speaker_sound(unsigned frequency);

// Turn the speaker off.
void speaker_off();

// Let milliseconds of the machine's time pass, as the run time's delay does.
void pass_time(unsigned milliseconds);

} // namespace pc
