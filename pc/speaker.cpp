#include "speaker.h"
#include "setting_files.h"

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
    if (state_.frequency == 0)
        return;
    uint64_t length = state_.clock - state_.tone_start;
    unsigned frequency = state_.frequency;
    state_.frequency = 0;
    if (log_path_.empty())
        return;
    std::string line = std::to_string(frequency) + ' ' + std::to_string(length) + '\n';
    if (!write_setting_file(log_path_, line, O_APPEND))
        log_complete_ = false;
}

} // namespace pc
