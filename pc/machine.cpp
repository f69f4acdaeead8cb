#include "machine.h"
#include "random_bits.h"
#include "dos_services.h"
#include "equipment.h"
#include "keyboard.h"
#include "program_interrupts.h"
#include "timer_bios.h"
#include "screen_capture.h"
#include "bios_data.h"
#include "setting_files.h"
#include "shared_state.h"
#include "standard_streams.h"
#include "start_up.h"
#include "trace.h"
#include "video_bios.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <vector>

namespace pc {

namespace {

// What the flags come back with besides the carry and zero flags: the
// interrupt flag, and bit 1, which is always set.
constexpr uint16_t flags_on_return = 0x0202;

// How often output alone lets the front end show the screen: 60 times a
// second, as a screen refreshes.
constexpr auto screen_refresh = std::chrono::microseconds(16'667);

// The BIOS keeps 15 keys typed ahead; more are lost.
constexpr size_t keys_typed_ahead = 15;

// A program's loop may ask the mouse a few things (buttons, then where the
// pointer is) for each key test; one that asks more often than this with
// no key test between polls the mouse alone.
constexpr int mouse_polls_with_keys = 16;

// Where programs write through far pointers: the text video segments (all
// of B000h to BFFFh, every page of both adapters) and the BIOS data area but
// for the tick count and the midnight flag, which the clock writes.
constexpr uint32_t text_video_start = 0xB0000, text_video_size = 0x10000;

std::string window_missing(uint16_t segment)
{
    char text[128];
    std::snprintf(text, sizeof text,
                  "segment %04Xh cannot be mapped at %04X0000h: MK_FP gives the linear view instead, and the "
                  "literal address is not there", segment, segment);
    return text;
}

uint64_t random_token()
{
    uint64_t token = 0;
    random_bytes(&token, sizeof token);
    return token;
}

} // namespace

Machine::Machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end, Memory memory_to_use)
    : memory(std::move(memory_to_use)), mouse(shared_state(memory).mouse),
      input(shared_state(memory).input, settings.script), speaker(shared_state(memory).speaker, settings.sound_path),
      clock(shared_state(memory).clock, memory), recorder(shared_state(memory).recorder, settings.record_path),
      settings_(settings), front_end_(std::move(front_end))
{
    if (settings.front_end != FrontEndKind::headless)
        clock.follow_real_time();
    clock.set_input_step(settings.input_step);
    bool fresh = !memory.handed_on();
    if (fresh)
        power_on(settings);
    recorder.open(fresh);
    attach_fixed_views(memory.file_descriptor());
    if (settings.trace && program_interrupts_served())
        for (uint16_t segment : {uint16_t{0xB800}, uint16_t{0xB000}})
            if (!window_attached(segment))
                trace_note(window_missing(segment));
    if (program_interrupts_served())
        clock.start_ticking();
}

// Everything a program started on this machine finds already done: the
// BIOS data area and screen, the mouse driver, the input and the mark.
void Machine::power_on(const Settings &settings)
{
    boot_video(memory, settings.video_mode, dos_program());
    if (settings.screen)
        load_screen(memory, *settings.screen);
    boot_equipment(memory, settings.video_mode, settings.mouse_installed);
    clock.power_on(settings.start_time);
    mouse.install(settings.mouse_installed);
    input.start();
    shared_state(memory).speaker = SpeakerState{};
    speaker.start_log();
    MachineHeader &header = shared_state(memory).header;
    header.token = random_token();
    header.run_ended = 0;
    header.view = settings.front_end == FrontEndKind::web ? MachineHeader::web_view : MachineHeader::own_view;
    std::memcpy(header.mark, MachineHeader::signature, sizeof header.mark);
}

MachineHandle Machine::handle() const
{
    return {memory.file_descriptor(), shared_state(memory).header.token};
}

void Machine::interrupt(int number, REGS &r)
{
    SegmentRegisters segments;
    interrupt(number, r, segments);
}

void Machine::interrupt(int number, REGS &r, SegmentRegisters &s)
{
    MachineCall call;
    r.x.flags = flags_on_return;
    switch (number) {
    case 0x10:
        video_bios(*this, r);
        break;
    case 0x11:
    case 0x12:
        equipment_bios(memory, number, r);
        break;
    case 0x16:
        keyboard_bios(*this, r);
        break;
    case 0x1A:
        timer_bios(*this, r);
        break;
    case 0x21:
        dos_services(*this, r, s);
        break;
    case 0x33:
        if (mouse.installed())
            mouse_look(MouseDriver::is_status_poll(r.x.ax));
        if (!mouse.service(r))
            trace_unknown(number, r.x.ax);
        break;
    default:
        trace_unknown(number, -1);
        break;
    }
    r.x.cflag = r.x.flags & carry_flag;
}

void Machine::trace_once(const std::string &what)
{
    if (settings_.trace && traced_.insert(what).second)
        report("KS_PC_TRACE: %s", what.c_str());
}

// The mouse driver's and the speaker's records, which they keep in the
// machine's memory without going through its writes.
void Machine::take_look(std::vector<uint8_t> &look) const
{
    const SharedState &state = shared_state(memory);
    look.clear();
    auto bytes = [&](const auto &part) {
        const auto *p = reinterpret_cast<const uint8_t *>(&part);
        look.insert(look.end(), p, p + sizeof part);
    };
    bytes(state.mouse);
    bytes(state.speaker);
    auto memory_bytes = [&](uint32_t from, uint32_t to) {
        size_t at = look.size();
        look.resize(at + (to - from));
        memory.read_block({static_cast<uint16_t>(from >> 4), static_cast<uint16_t>(from & 0xF)}, look.data() + at,
                          to - from);
    };
    memory_bytes(text_video_start, text_video_start + text_video_size);
    memory_bytes(bda::start, bda::timer_ticks);
    memory_bytes(bda::midnight_flag + 1, bda::start + bda::size);
}

// The key-waiting test is where a program waits: it finds it idle when
// nothing in the machine changed since the last one (no write to the memory
// changed it, nor one through a far pointer to the text video segments or
// the BIOS data area, the drivers' records are as they were, no input came)
// and the program came back at once. Then, and only then, the front end may
// wait for input (and a headless one ends the run). A menu's loop of key
// tests and button reads, which redraws nothing, is idle, held button or
// not: only the user can change the buttons.
bool Machine::idle_poll(bool came_back_at_once)
{
    take_look(new_look_);
    bool written = memory.take_change();
    bool idle = came_back_at_once && !written && new_look_ == last_look_ && seen_events_ == events_;
    std::swap(new_look_, last_look_);
    seen_events_ = events_;
    return idle;
}

// An idle program waits for input; where the tick count moves in real
// time, only until the next tick, so that a program waiting on the clock
// (or with a tick handler that draws) goes on. The program's handlers may
// run here, as they run on a PC while the BIOS waits.
void Machine::wait_while_idle()
{
    record_screen();
    if (clock.ticking()) {
        auto until_tick = std::chrono::ceil<std::chrono::milliseconds>(clock.until_next_tick());
        front_end_->pause(*this, static_cast<unsigned>(std::max<int64_t>(until_tick.count(), 1)));
        clock.catch_up();
    } else {
        front_end_->wait_for_input(*this);
    }
    take_program_interrupts();
}

// The next input event, which is there, taken: the screen it came to goes
// into the recording first, then the machine's own time passes its step and
// the event is recorded.
InputEvent Machine::take_input()
{
    InputEvent event = input.front();
    input.pop_front();
    record_screen();
    clock.step_for_input();
    recorder.input(event, clock.since_power_on());
    return event;
}

void Machine::record_screen()
{
    if (recorder.active())
        recorder.screen(capture_screen(memory, mouse), clock.since_power_on());
}

// The next input event when it is of the kind asked for, read once.
std::optional<InputEvent> Machine::next_input_of(InputEvent::Kind kind) const
{
    if (input.empty())
        return std::nullopt;
    InputEvent next = input.front();
    if (next.kind != kind)
        return std::nullopt;
    return next;
}

// Moves of the mouse ahead of the next key or press reach the driver at a
// look at the input, in the order the user made them, from whichever view.
// Buttons pressed and released within one look become a press, so that the
// program, which only sees the buttons between looks, still sees it; the
// moves after it wait for the next look, so that a double click is two
// presses. While the program waits for a key (no press wanted), the
// buttons only change. True when a press came of them.
bool Machine::take_mouse_moves(bool presses_wanted)
{
    uint16_t pressed_this_look = 0;
    while (std::optional<InputEvent> move = next_input_of(InputEvent::Kind::mouse_move)) {
        take_input();
        uint16_t held = mouse.held();
        uint16_t pressed = move->buttons & ~held, released = held & ~move->buttons;
        pressed_this_look |= pressed;
        mouse.move_to_cell(move->row, move->col);
        mouse.hold(move->buttons);
        if (uint16_t unseen = released & pressed_this_look; unseen && presses_wanted) {
            mouse.show_press(move->row, move->col, unseen);
            return true;
        }
    }
    return false;
}

// A press next in the input reaches the driver, for the next status call.
void Machine::take_mouse_press()
{
    if (std::optional<InputEvent> press = next_input_of(InputEvent::Kind::mouse_press)) {
        take_input();
        mouse.press(press->row, press->col, press->buttons);
    }
}

// Ctrl-Break, next in the input, is the user's break: the BIOS calls the
// break handler when the key is struck; no key is read.
void Machine::take_break_keys()
{
    while (next_input_of(InputEvent::Kind::user_break)) {
        take_input();
        user_break();
    }
}

// Whether the mouse's input waits behind the keys next in the input.
bool Machine::mouse_input_behind_keys() const
{
    for (size_t i = 0; i < input.size(); i++) {
        InputEvent event = input.at(i);
        if (event.kind == InputEvent::Kind::mouse_press || event.kind == InputEvent::Kind::mouse_move)
            return true;
        if (event.kind != InputEvent::Kind::key)
            return false;
    }
    return false;
}

// While the program polls the mouse alone, keys typed ahead of the mouse's
// input wait in the BIOS's buffer, as on a PC, and the mouse's input behind
// them comes through. Keys with nothing of the mouse behind them stay in
// the input, so that a program that never reads them can end headless.
void Machine::set_keys_aside()
{
    take_break_keys();
    while (mouse_input_behind_keys()) {
        std::optional<InputEvent> key = next_input_of(InputEvent::Kind::key);
        if (!key)
            break;
        take_input();
        if (keys_aside_.size() < keys_typed_ahead)
            keys_aside_.push_back(key->key);
        take_mouse_moves(true);
        take_break_keys();
    }
}

std::optional<uint16_t> Machine::next_key()
{
    MachineCall call;
    // Timed before anything else, so that only the program's own time
    // between its polls counts.
    bool came_back_at_once = std::chrono::steady_clock::now() - polled_ < settings_.work_between_polls;
    mouse_polls_alone_ = 0;
    mouse.age_press();
    front_end_->pump(*this);
    record_screen();
    bool pressed = take_mouse_moves(true);
    take_break_keys();
    if (!pressed && keys_aside_.empty() && input.empty() && idle_poll(came_back_at_once) &&
        !mouse.press_pending()) {
        wait_while_idle();
        pressed = take_mouse_moves(true);
        take_break_keys();
    }
    polled_ = std::chrono::steady_clock::now();
    if (!keys_aside_.empty())
        return keys_aside_.front();
    if (pressed)
        return std::nullopt;
    if (next_input_of(InputEvent::Kind::mouse_press)) {
        take_mouse_press();
        return std::nullopt;
    }
    if (std::optional<InputEvent> key = next_input_of(InputEvent::Kind::key))
        return key->key;
    clock.tick_on_poll();
    return std::nullopt;
}

uint16_t Machine::read_key()
{
    MachineCall call;
    mouse_polls_alone_ = 0;
    for (;;) {
        front_end_->pump(*this);
        record_screen();
        // Presses made while the program waits for a key are seen by nobody
        // but the pointer, which moves.
        for (;;) {
            take_mouse_moves(false);
            take_break_keys();
            std::optional<InputEvent> press = next_input_of(InputEvent::Kind::mouse_press);
            if (!press)
                break;
            mouse.move_to_cell(press->row, press->col);
            take_input();
        }
        if (!keys_aside_.empty()) {
            uint16_t key = keys_aside_.front();
            keys_aside_.pop_front();
            return key;
        }
        if (!input.empty())
            return take_input().key;
        // A program whose tick handler runs while it waits (a clock in the
        // corner) needs the ticks; any other waits for the input itself.
        if (clock.ticking() && program_handles(0x1C))
            wait_while_idle();
        else {
            record_screen();
            front_end_->wait_for_input(*this);
        }
        take_program_interrupts();
    }
}

void Machine::mouse_look(bool status_poll)
{
    bool came_back_at_once = std::chrono::steady_clock::now() - polled_ < settings_.work_between_polls;
    if (status_poll && mouse_polls_alone_ <= mouse_polls_with_keys)
        mouse_polls_alone_++;
    bool alone = status_poll && mouse_polls_alone_ > mouse_polls_with_keys;
    // Where the program tests the keyboard too, the mouse's input comes at
    // the key tests, as it always has, a look at a time.
    if (!alone)
        return;
    mouse.age_press();
    front_end_->pump(*this);
    record_screen();
    take_mouse_moves(true);
    take_break_keys();
    set_keys_aside();
    if (input.empty() && idle_poll(came_back_at_once) && !mouse.press_pending()) {
        wait_while_idle();
        take_mouse_moves(true);
        set_keys_aside();
    }
    polled_ = std::chrono::steady_clock::now();
    // A press reaches the driver here only where the program polls the
    // mouse alone (else at its key tests, between which it may ask where the
    // pointer is without meaning to take the next press), one at a time:
    // the next waits until this one is read or over.
    if (mouse.press_pending())
        return;
    if (next_input_of(InputEvent::Kind::mouse_press))
        take_mouse_press();
    else
        clock.tick_on_poll();
}

void Machine::show_output()
{
    auto now = std::chrono::steady_clock::now();
    if (now - output_shown_ < screen_refresh)
        return;
    output_shown_ = now;
    front_end_->pump(*this);
}

void Machine::pass_time(unsigned milliseconds)
{
    MachineCall call;
    note_change();
    speaker.delay(milliseconds);
    record_screen();
    if (!clock.real_time()) {
        front_end_->pause(*this, milliseconds);
        clock.pass(std::chrono::milliseconds(milliseconds));
        return;
    }
    // In real time the program's tick handler runs during the wait, as it
    // does while a PC's delay loop counts.
    for (auto left = std::chrono::milliseconds(milliseconds); left.count() > 0;) {
        auto piece = left;
        if (clock.ticking())
            piece = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(clock.until_next_tick()),
                               std::chrono::milliseconds(1), left);
        front_end_->pause(*this, static_cast<unsigned>(piece.count()));
        left -= piece;
        clock.catch_up();
        take_program_interrupts();
    }
}

void Machine::end_for_want_of_input()
{
    shared_state(memory).header.run_ended = input_exhausted_status;
    front_end_->input_exhausted();
    std::exit(input_exhausted_status);
}

void Machine::follow_run_end()
{
    if (shared_state(memory).header.run_ended == input_exhausted_status)
        end_for_want_of_input();
}

uint8_t Machine::video_mode() const
{
    return memory.read_byte(bda::video_mode);
}

bool Machine::write_dump() const
{
    if (settings_.dump_path.empty() || started_on_parent_machine())
        return true;
    if (write_setting_file(settings_.dump_path, screen_dump(memory), O_TRUNC))
        return true;
    report("KS_PC_DUMP: cannot write \"%s\"", settings_.dump_path.c_str());
    return false;
}

} // namespace pc
