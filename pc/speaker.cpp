#include "speaker.h"

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace pc {

void start_tone_log(const std::string &path)
{
    if (!path.empty())
        std::ofstream(path, std::ios::trunc);
}

bool Speaker::sound(unsigned frequency)
{
    end_tone();
    state_.frequency = frequency;
    state_.tone_start = state_.clock;
    return frequency != 0;
}

void Speaker::nosound()
{
    end_tone();
}

void Speaker::delay(unsigned milliseconds)
{
    state_.clock += milliseconds;
}

// Write the sounding tone to the log and fall silent.
void Speaker::end_tone()
{
    if (state_.frequency == 0)
        return;
    uint64_t length = state_.clock - state_.tone_start;
    unsigned frequency = state_.frequency;
    state_.frequency = 0;
    if (log_path_.empty())
        return;
    std::ofstream log(log_path_, std::ios::app);
    log << frequency << ' ' << length << '\n';
    if (!log)
        std::fprintf(stderr, "%s: KS_PC_SOUND: cannot write \"%s\"\n", program_invocation_short_name,
                     log_path_.c_str());
}

} // namespace pc
