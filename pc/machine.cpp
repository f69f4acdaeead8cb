#include "machine.h"
#include "random_bits.h"
#include "keyboard.h"
#include "screen_capture.h"
#include "bios_data.h"
#include "setting_files.h"
#include "shared_state.h"
#include "standard_streams.h"
#include "start_up.h"
#include "trace.h"
#include "video_bios.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <vector>

namespace pc {

namespace {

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
      settings_(settings), front_end_(std::move(front_end))
{
    if (!memory.handed_on())
        power_on(settings);
}

// Everything a program started on this machine finds already done: the
// BIOS data area and screen, the mouse driver, the input and the mark.
void Machine::power_on(const Settings &settings)
{
    boot_video(memory, settings.video_mode, dos_program());
    if (settings.screen)
        load_screen(memory, *settings.screen);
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
    switch (number) {
    case 0x10:
        video_bios(*this, r);
        break;
    case 0x16:
        keyboard_bios(*this, r);
        break;
    case 0x21:
        // DOS's console functions; DS:DX names nothing through int86.
        if (!dos_console_function(*this, r, {})) {
            r.x.cflag = 1;
            trace_unknown(0x21, r.h.ah);
        }
        break;
    case 0x33:
        mouse.service(r);
        break;
    default:
        trace_unknown(number, r.h.ah);
        break;
    }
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
}

// The key-waiting test is where a program waits: it finds it idle when
// nothing in the machine changed since the last one (no write to the memory
// changed it, the drivers' records are as they were, no input came) and the
// program came back at once. Then, and only then, the front end may wait
// for input (and a headless one ends the run). A menu's loop of key tests
// and button reads, which redraws nothing, is idle, held button or not:
// only the user can change the buttons.
bool Machine::idle_poll(bool came_back_at_once)
{
    take_look(new_look_);
    bool written = memory.take_change();
    bool idle = came_back_at_once && !written && new_look_ == last_look_ && seen_events_ == events_;
    std::swap(new_look_, last_look_);
    seen_events_ = events_;
    return idle;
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
        input.pop_front();
        uint16_t held = mouse.held();
        uint16_t pressed = move->buttons & ~held, released = held & ~move->buttons;
        pressed_this_look |= pressed;
        mouse.move_to_cell(move->row, move->col);
        mouse.hold(move->buttons);
        if (uint16_t unseen = released & pressed_this_look; unseen && presses_wanted) {
            mouse.press(move->row, move->col, unseen);
            return true;
        }
    }
    return false;
}

bool Machine::key_waiting()
{
    // Timed before anything else, so that only the program's own time
    // between its polls counts.
    bool came_back_at_once = std::chrono::steady_clock::now() - polled_ < settings_.work_between_polls;
    mouse.age_press();
    front_end_->pump(*this);
    bool pressed = take_mouse_moves(true);
    if (!pressed && input.empty() && idle_poll(came_back_at_once) && !mouse.press_pending()) {
        front_end_->wait_for_input(*this);
        pressed = take_mouse_moves(true);
    }
    polled_ = std::chrono::steady_clock::now();
    if (pressed)
        return false;
    if (std::optional<InputEvent> press = next_input_of(InputEvent::Kind::mouse_press)) {
        input.pop_front();
        mouse.press(press->row, press->col, press->buttons);
        return false;
    }
    return next_input_of(InputEvent::Kind::key).has_value();
}

uint16_t Machine::read_key()
{
    for (;;) {
        front_end_->pump(*this);
        // Presses made while the program waits for a key are seen by nobody
        // but the pointer, which moves.
        for (;;) {
            take_mouse_moves(false);
            std::optional<InputEvent> press = next_input_of(InputEvent::Kind::mouse_press);
            if (!press)
                break;
            mouse.move_to_cell(press->row, press->col);
            input.pop_front();
        }
        if (!input.empty()) {
            uint16_t key = input.front().key;
            input.pop_front();
            return key;
        }
        front_end_->wait_for_input(*this);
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
