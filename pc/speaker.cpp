#include "speaker.h"
#include "shared_state.h"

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
    unsigned frequency = read_once(state_.frequency);
    if (frequency == 0)
        return;
    // A start later than the clock is memory written over: a tone of no length.
    uint64_t clock = read_once(state_.clock), start = read_once(state_.tone_start);
    uint64_t length = start <= clock ? clock - start : 0;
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
