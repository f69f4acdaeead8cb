// The machine's clock: the date and time of day that DOS gives, and the
// BIOS tick count at 0040:006Ch, 18.2065 ticks a second since midnight.
//
// In a terminal and the web view the clock follows real time: in a program
// built with the DOS run time a timer advances the tick count as it goes,
// so that a program spinning on it in memory sees it move. Headless, time
// is the machine's own, so that a run is the same every time: it passes by
// the program's delays, by a step for each input event taken, and by one
// tick each time the program polls and finds nothing.
#pragma once

#include "memory.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace pc {

// A day of the BIOS timer: the timer's input counts 1,193,180 a second and
// a tick is 65,536 of those counts.
inline constexpr uint32_t timer_input_hz = 1193180;
inline constexpr uint32_t counts_per_tick = 65536;
inline constexpr uint32_t ticks_per_day = 0x1800B0; // 1,573,040

// How far the machine's own clock moves for each input event taken, unless
// the settings say otherwise (KS_PC_RECORD_STEP).
inline constexpr std::chrono::milliseconds input_event_step{400};

// The clock's record, kept in the machine's memory, so that a program
// started on the machine goes on with its time.
struct ClockState {
    int64_t start;           // microseconds from 1970-01-01 00:00 to the local date and time at power-on
    int64_t start_monotonic; // the system's monotonic clock then, in microseconds
    int64_t elapsed;         // microseconds of the machine's own time since power-on
    int64_t set_offset;      // what setting the tick count moved the clock by
    int64_t last_day;        // the day the tick count was last written on
};

struct DateTime {
    int year, month, day, weekday; // weekday 0 is Sunday
    int hour, minute, second, hundredths;
};

// The clock of one program on the machine.
class MachineClock {
public:
    MachineClock(ClockState &state, Memory &memory) : state_(state), memory_(memory) {}
    ~MachineClock();
    MachineClock(const MachineClock &) = delete;
    MachineClock &operator=(const MachineClock &) = delete;

    // As the machine starts: at the local date and time given (microseconds
    // as in ClockState::start), or now.
    void power_on(std::optional<int64_t> start);

    // This program's clock follows real time (its front end shows the
    // machine as it goes), rather than the machine's own.
    void follow_real_time() { real_time_ = true; }
    bool real_time() const { return real_time_; }

    // Start the timer that moves the tick count in real time, once; only
    // where the clock follows real time.
    void start_ticking();
    bool ticking() const { return timer_running_; }

    // The local date and time now, and the time to the next tick.
    DateTime now() const;
    std::chrono::microseconds until_next_tick() const;

    // The tick count and the midnight flag, brought up to date in the BIOS
    // data area; reading the count (1Ah function 00h) clears the flag.
    uint32_t tick_count();
    bool take_midnight_flag();

    // Set the tick count (1Ah function 01h): the clock moves to match.
    void set_tick_count(uint32_t ticks);

    // Ticks since the machine's epoch; the tick handler counts these.
    uint64_t tick_index() const;

    // The machine's own time passes (headless; real time passes by itself).
    void pass(std::chrono::microseconds time);
    void step_for_input() { pass(input_step_); }
    void set_input_step(std::chrono::milliseconds step) { input_step_ = step; }

    // Microseconds since the machine started, of its own time or of real
    // time as the clock follows it, not moved by setting the tick count:
    // the time of a recording.
    int64_t since_power_on() const;
    // A poll found nothing: on to the start of the next tick.
    void tick_on_poll();

    // Bring the tick count and the midnight flag in the BIOS data area, and
    // the count of ticks the program's tick handler is owed, up to the time
    // now; safe in a signal handler.
    void catch_up();

private:
    int64_t now_micros() const;

    ClockState &state_;
    Memory &memory_;
    bool real_time_ = false;
    bool timer_running_ = false;
    std::chrono::milliseconds input_step_ = input_event_step;
};

} // namespace pc
