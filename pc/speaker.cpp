#include "speaker.h"
#include "setting_files.h"
#include "shared_state.h"

#include <fcntl.h>

namespace pc {

void Speaker::start_log()
{
    if (!log_path_.empty() && !write_setting_file(log_path_, "", O_TRUNC))
        log_complete_ = false;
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
    std::string line = std::to_string(frequency) + ' ' + std::to_string(length) + '\n';
    if (!write_setting_file(log_path_, line, O_APPEND))
        log_complete_ = false;
}

} // namespace pc
