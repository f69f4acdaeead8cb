/*
 * Keeps the machine's date and time as a start (local time taken as UTC), plus the time since
 * power-on, plus an offset that the program sets. In real-time mode the time since power-on is
 * read from the monotonic clock; otherwise it grows only through pass. catch_up turns the current
 * time into the BIOS data area's tick count and midnight flag and reports the absolute tick index
 * to program_ticks_passed. start_ticking arms a POSIX timer whose signal calls catch_up on the
 * single ticking_clock, and every reader calls catch_up first so its value is current even without
 * that timer.
 */
#include "clock.h"
#include "bios_data.h"
#include "program_interrupts.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace pc {

namespace {

constexpr int64_t micros_per_second = 1'000'000;
constexpr int64_t micros_per_day = 86'400 * micros_per_second;
// A tick, for the timer that follows real time.
constexpr long tick_nanoseconds = 1'000'000'000LL * counts_per_tick / timer_input_hz;

// Unaffected by changes to the wall clock, so the time since power-on never jumps.
int64_t monotonic_micros()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * micros_per_second + now.tv_nsec / 1000;
}

// The local date and time now, as microseconds from 1970 as though local
// time were UTC.
int64_t local_micros_now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // Adding the UTC offset makes the UTC day arithmetic below yield the local date; at 23:00 UTC
    // in UTC+2 it gives 01:00 of the next day.
    return (now.tv_sec + local.tm_gmtoff) * micros_per_second + now.tv_nsec / 1000;
}

int64_t day_of(int64_t micros)
{
    // Floor division: -1 µs falls on day -1, so micros_into_day always lies in [0, one day).
    return micros >= 0 ? micros / micros_per_day : (micros + 1) / micros_per_day - 1;
}

int64_t micros_into_day(int64_t micros)
{
    return micros - day_of(micros) * micros_per_day;
}

uint32_t ticks_into_day(int64_t micros)
{
    int64_t ticks = micros_into_day(micros) * timer_input_hz / (counts_per_tick * micros_per_second);
    // Truncates, and the clamp keeps the last, partial tick of the day from being reported as
    // ticks_per_day.
    return static_cast<uint32_t>(std::min<int64_t>(ticks, ticks_per_day - 1));
}

// Where tick number `ticks` of a day begins, in microseconds into the day.
int64_t tick_start(int64_t ticks)
{
    if (ticks >= ticks_per_day)
        return micros_per_day;
    // Rounded up, so this is the first microsecond at which ticks_into_day reports the tick.
    return (ticks * counts_per_tick * micros_per_second + timer_input_hz - 1) / timer_input_hz;
}

// The clock the timer's signal moves: one machine runs at a time.
MachineClock *ticking_clock = nullptr;
timer_t tick_timer{};
struct sigaction previous_tick_action;

int tick_signal()
{
    // Computed at run time because SIGRTMIN is not a constant.
    return SIGRTMIN + 2;
}

extern "C" void timer_ticked(int)
{
    // catch_up may change errno, and the code the signal interrupted may still read it.
    int saved_errno = errno;
    if (MachineClock *clock = ticking_clock) {
        clock->catch_up();
    }
    errno = saved_errno;
}

void stop_timer()
{
    if (!ticking_clock)
        return;
    // Cleared before the timer is deleted, so a signal still pending finds no clock; the guard
    // lets the destructor and atexit both call this.
    ticking_clock = nullptr;
    timer_delete(tick_timer);
    sigaction(tick_signal(), &previous_tick_action, nullptr);
}

} // namespace

MachineClock::~MachineClock()
{
    if (ticking_clock == this)
        stop_timer();
}

void MachineClock::power_on(std::optional<int64_t> start)
{
    state_.start = start ? *start : local_micros_now();
    state_.start_monotonic = monotonic_micros();
    state_.elapsed = 0;
    state_.set_offset = 0;
    // The start's own day is the last one seen, so power-on raises no midnight flag.
    state_.last_day = day_of(state_.start);
    catch_up();
    program_tick_count_set(tick_index());
}

// The timer runs until the program ends or the machine is replaced; a
// program that cannot have one (no timers left) keeps a clock that moves
// whenever it is read.
void MachineClock::start_ticking()
{
    if (!real_time_ || timer_running_)
        return;
    // Another machine's timer is stopped first, since only one clock ticks.
    stop_timer();
    struct sigaction action {};
    action.sa_handler = timer_ticked;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(tick_signal(), &action, &previous_tick_action);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = tick_signal();
    // On failure the handler is put back and timer_running_ stays false, so time moves only when
    // it is read.
    if (timer_create(CLOCK_MONOTONIC, &event, &tick_timer) != 0) {
        sigaction(tick_signal(), &previous_tick_action, nullptr);
        return;
    }
    // Set before the timer is armed, so its first signal finds the clock.
    ticking_clock = this;
    itimerspec every_tick{};
    every_tick.it_interval.tv_nsec = tick_nanoseconds;
    every_tick.it_value.tv_nsec = tick_nanoseconds;
    timer_settime(tick_timer, 0, &every_tick, nullptr);
    timer_running_ = true;
    static bool stop_at_exit = false;
    if (!stop_at_exit) {
        stop_at_exit = true;
        std::atexit(stop_timer);
    }
}

int64_t MachineClock::since_power_on() const
{
    return real_time_ ? monotonic_micros() - state_.start_monotonic : state_.elapsed;
}

int64_t MachineClock::now_micros() const
{
    return state_.start + since_power_on() + state_.set_offset;
}

DateTime MachineClock::now() const
{
    int64_t micros = now_micros();
    // Rebuilt with floor days so gmtime_r gives the right date before 1970; the local offset is
    // already included.
    time_t seconds = static_cast<time_t>(day_of(micros) * 86'400 + micros_into_day(micros) / micros_per_second);
    tm date{};
    gmtime_r(&seconds, &date);
    return {date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, date.tm_wday, date.tm_hour, date.tm_min,
            date.tm_sec, static_cast<int>(micros_into_day(micros) % micros_per_second / 10'000)};
}

std::chrono::microseconds MachineClock::until_next_tick() const
{
    int64_t micros = now_micros();
    int64_t into_day = micros_into_day(micros);
    // On the last tick of the day tick_start gives the end of the day, so the wait runs to
    // midnight.
    return std::chrono::microseconds(tick_start(ticks_into_day(micros) + 1) - into_day);
}

uint64_t MachineClock::tick_index() const
{
    int64_t micros = now_micros();
    // Counts on across midnight, unlike the BIOS count.
    return static_cast<uint64_t>(day_of(micros) * ticks_per_day + ticks_into_day(micros));
}

void MachineClock::catch_up()
{
    int64_t micros = now_micros();
    // A single atomic store, because the signal handler writes this double word while the program
    // may be reading it.
    std::atomic_ref<uint32_t>(memory_.object<uint32_t>(bda::timer_ticks))
        .store(ticks_into_day(micros), std::memory_order_relaxed);
    int64_t day = day_of(micros);
    // Only a move forward to a later day sets the flag.
    if (day > state_.last_day) {
        state_.last_day = day;
        memory_.object<uint8_t>(bda::midnight_flag) = 1;
    }
    program_ticks_passed(static_cast<uint64_t>(day * ticks_per_day + ticks_into_day(micros)));
}

uint32_t MachineClock::tick_count()
{
    catch_up();
    return memory_.read_word(bda::timer_ticks) | static_cast<uint32_t>(memory_.read_word(bda::timer_ticks + 2)) << 16;
}

bool MachineClock::take_midnight_flag()
{
    catch_up();
    uint8_t &flag = memory_.object<uint8_t>(bda::midnight_flag);
    bool passed = flag != 0;
    flag = 0;
    return passed;
}

void MachineClock::set_tick_count(uint32_t ticks)
{
    int64_t micros = now_micros();
    // Shifts the offset so the current time lands at the start of the given tick on the same day:
    // 1000 µs into the day with ticks 0 subtracts 1000 µs.
    state_.set_offset += tick_start(std::min(ticks, ticks_per_day - 1)) - micros_into_day(micros);
    program_tick_count_set(tick_index());
    catch_up();
}

void MachineClock::pass(std::chrono::microseconds time)
{
    // Real-time clocks are moved only by the monotonic clock.
    if (real_time_)
        return;
    state_.elapsed += time.count();
    catch_up();
}

void MachineClock::tick_on_poll()
{
    // Moves to exactly the next tick's start, so each poll advances one tick.
    pass(until_next_tick());
}

} // namespace pc
