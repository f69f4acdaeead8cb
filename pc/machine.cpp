#include "machine.h"
#include "random_bits.h"
#include "keyboard.h"
#include "screen_dump.h"
#include "bios_data.h"
#include "setting_files.h"
#include "shared_state.h"
#include "standard_streams.h"
#include "video_bios.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <system_error>
#include <vector>
#include <cstring>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {

// Enough for any test to see what a screenful of drawing asked of the BIOS,
// small enough that a long busy wait cannot eat the memory.
constexpr size_t call_log_capacity = 1 << 16;

std::optional<Settings> environment_settings;
std::optional<Memory> parent_memory; // the machine this program was started on
pid_t parent_pid = 0;                // the program that started this one on it
std::unique_ptr<Machine> current;

// Before any file is opened, the machine's or the program's own static
// objects' (the machine's settings are checked at static initialisation,
// too), so that none takes the number of a closed standard descriptor.
__attribute__((constructor(101))) void fill_standard_descriptors()
{
    open_standard_descriptors();
}

// The program cannot run as it was set up, or the machine cannot be made:
// it says why and ends with status 2, before its main runs or at its first
// call into the machine.
[[noreturn]] void refuse_to_run(const std::string &message)
{
    report("%s", message.c_str());
    std::exit(2);
}

bool carries_mark(const Memory &memory, uint64_t token)
{
    const MachineHeader &header = shared_state(memory).header;
    return std::memcmp(header.mark, MachineHeader::signature, sizeof header.mark) == 0 && header.token == token;
}

// The memory that the program which started this one handed on, when
// KS_PC_MACHINE names a machine's memory file carrying that program's mark.
// Anything else is left as it is, unwritten, and the program gets a machine
// of its own.
std::optional<Memory> join_parent_machine()
{
    std::optional<MachineHandle> handle = machine_handle_from_environment();
    if (!handle)
        return std::nullopt;
    std::optional<Memory> memory = Memory::map_handed(handle->fd);
    if (!memory || !carries_mark(*memory, handle->token))
        return std::nullopt;
    memory->adopt();
    parent_pid = getppid();
    return memory;
}

// Bad machine settings stop the program before its main runs.
bool check_environment()
{
    try {
        parent_memory = join_parent_machine();
    } catch (const std::system_error &e) {
        refuse_to_run(e.what());
    }
    try {
        environment_settings =
            settings_from_environment(parent_memory ? SettingsScope::own_program : SettingsScope::whole_run);
    } catch (const SettingsError &e) {
        refuse_to_run(e.what());
    }
    // Parent and child read one script as one stream, so both must have it.
    if (parent_memory && script_hash(environment_settings->script) != shared_state(*parent_memory).input.script_hash)
        refuse_to_run("KS_PC_KEYS: not the key script of the machine this program was started on");
    return true;
}

uint64_t random_token()
{
    uint64_t token = 0;
    random_bytes(&token, sizeof token);
    return token;
}

[[maybe_unused]] const bool environment_checked = check_environment();

// The program ends, however it ends: the terminal is given back and the
// screen dumped.
void at_program_exit()
{
    if (!current)
        return;
    current->speaker.end_of_program();
    current->front_end().shutdown();
    // A dump or a tone log that was asked for and not written fails the
    // program, whatever status it was ending with.
    bool tones_logged = current->speaker.log_complete();
    if (!tones_logged)
        report("KS_PC_SOUND: cannot write \"%s\"", current->settings().sound_path.c_str());
    bool dumped = current->write_dump();
    if (!tones_logged || !dumped) {
        std::fflush(nullptr);
        _exit(2);
    }
}

// A program on its parent's machine ends with its parent, as when its
// terminal goes away (SIGHUP, which the terminal front end catches to give
// the terminal back first): nobody is left to take the terminal back after
// it, nor to bring it the web page's input.
void end_with_parent()
{
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    // The parent may have gone before it could be asked to tell.
    if (getppid() != parent_pid)
        raise(SIGHUP);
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
    boot_video(memory, settings.video_mode);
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

void Machine::record_call(int number, const REGS &r)
{
    if (calls_.size() == call_log_capacity)
        calls_.pop_front();
    calls_.push_back({number, r});
}

void Machine::interrupt(int number, REGS &r)
{
    if (logging_)
        record_call(number, r);
    switch (number) {
    case 0x10:
        video_bios(memory, r);
        break;
    case 0x16:
        keyboard_bios(*this, r);
        break;
    case 0x33:
        mouse.service(r);
        break;
    default:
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
// look at the input, in the order the user made them. Buttons pressed and
// released within one look become a press, so that the program still sees
// it; while it waits for a key (no press wanted), the buttons only change.
void Machine::take_mouse_moves(bool presses_wanted)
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
            pressed_this_look &= static_cast<uint16_t>(~unseen);
            mouse.press(move->row, move->col, unseen);
        }
    }
}

bool Machine::key_waiting()
{
    // Timed before anything else, so that only the program's own time
    // between its polls counts.
    bool came_back_at_once = std::chrono::steady_clock::now() - polled_ < settings_.work_between_polls;
    mouse.age_press();
    front_end_->pump(*this);
    take_mouse_moves(true);
    if (input.empty() && idle_poll(came_back_at_once) && !mouse.press_pending()) {
        front_end_->wait_for_input(*this);
        take_mouse_moves(true);
    }
    polled_ = std::chrono::steady_clock::now();
    if (std::optional<InputEvent> press = next_input_of(InputEvent::Kind::mouse_press)) {
        input.pop_front();
        mouse.press(press->row, press->col, press->buttons);
        return false;
    }
    return !input.empty();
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
    constexpr int status = 124;
    shared_state(memory).header.run_ended = status;
    front_end_->input_exhausted();
    std::exit(status);
}

void Machine::follow_run_end()
{
    if (shared_state(memory).header.run_ended == 124)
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

Machine &install_machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end)
{
    current.reset();
    current = std::make_unique<Machine>(settings, std::move(front_end));
    return *current;
}

namespace {

void start_machine()
{
    Memory memory = parent_memory ? std::move(*parent_memory) : Memory();
    parent_memory.reset();
    if (memory.handed_on())
        end_with_parent();
    // A machine that the first program shows in a web page is shown
    // there while this program runs, by that program.
    bool shown_by_parent = memory.handed_on() && shared_state(memory).header.view == MachineHeader::web_view;
    current = std::make_unique<Machine>(*environment_settings,
                                        shown_by_parent ? make_parent_view_front_end()
                                                        : make_front_end(*environment_settings),
                                        std::move(memory));
}

} // namespace

// What the system would not give the machine (its memory, random numbers)
// ends the program with a message. A front end made by then has been given
// up with the machine, so the terminal is as it was.
Machine &machine()
{
    if (!current) {
        try {
            start_machine();
        } catch (const std::system_error &e) {
            refuse_to_run(e.what());
        }
        std::atexit(at_program_exit);
    }
    return *current;
}

} // namespace pc
