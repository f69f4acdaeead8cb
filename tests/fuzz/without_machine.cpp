// The screen dump's target takes the video BIOS's layout of the screen
// (video_bios.cpp) without the rest of the machine. The calls its services
// make into the machine are never reached from the dump; each ends the
// run loudly if it ever is, so that nothing passes unseen.
#include "run_time/speaker_calls.h"
#include "trace.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

namespace {

[[noreturn]] void unreachable(const char *call)
{
    std::fprintf(stderr, "fuzz: %s reached without a machine\n", call);
    std::abort();
}

} // namespace

void speaker_sound(unsigned)
{
    unreachable("speaker_sound");
}

void speaker_off()
{
    unreachable("speaker_off");
}

void pass_time(unsigned)
{
    unreachable("pass_time");
}

void trace_note(const std::string &)
{
    unreachable("trace_note");
}

void trace_unknown(int, int, int)
{
    unreachable("trace_unknown");
}

} // namespace pc
