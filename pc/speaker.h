// The PC speaker: one tone at a time, on until turned off, timed by the
// program's own delays.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace pc {

// Everything the speaker knows, as plain data so that it can live in memory
// that a program shares with the programs it starts.
struct SpeakerState {
    uint32_t frequency = 0;  // Hz of the tone sounding; 0 while silent
    uint64_t clock = 0;      // milliseconds of delay since the machine started
    uint64_t tone_start = 0; // the clock when the sounding tone began
};
static_assert(std::is_trivially_copyable_v<SpeakerState>);

// The speaker records each tone when it ends, as one line "FREQ MS" appended
// to the tone log (when there is one): its frequency in Hz and how many
// milliseconds of delay it lasted.
class Speaker {
public:
    Speaker(SpeakerState &state, std::string log_path) : state_(state), log_path_(std::move(log_path)) {}

    // Sound a tone of frequency Hz; a tone already sounding ends first.
    // Returns whether a tone started: 0 Hz is no tone, the speaker is off.
    bool sound(unsigned frequency);

    // Turn the speaker off.
    void nosound();

    // Time passes: the tone sounding lasts that much longer.
    void delay(unsigned milliseconds);

    // Empty the tone log. Only a machine that starts afresh does this: the
    // log belongs to the whole run.
    void start_log();

    // Every line of the tone log, and its emptying, was written: false once
    // any could not be (a full disk, a file that is no file), which the
    // machine reports when the program ends.
    bool log_complete() const { return log_complete_; }

    // The program ends, and with it a tone still sounding.
    void end_of_program() { nosound(); }

    const SpeakerState &state() const { return state_; }

private:
    void end_tone();

    SpeakerState &state_;
    std::string log_path_;
    bool log_complete_ = true;
};

} // namespace pc
