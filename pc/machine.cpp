#include "machine.h"
#include "keyboard.h"
#include "screen_dump.h"
#include "bios_data.h"
#include "video_bios.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {

// Enough for any test to see what a screenful of drawing asked of the BIOS,
// small enough that a long busy wait cannot eat the memory.
constexpr size_t call_log_capacity = 1 << 16;

std::optional<Settings> environment_settings;
std::unique_ptr<Machine> current;

[[noreturn]] void refuse_settings(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    std::exit(2);
}

// A dump file that cannot be written is a bad setting, found before the
// program runs rather than when it ends. The file is not made here: a
// program refused later (by its terminal) leaves nothing behind.
void check_dump_path(const std::string &path)
{
    if (path.empty())
        return;
    struct stat status {};
    bool exists = stat(path.c_str(), &status) == 0;
    std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/') + 1);
    bool writable = exists ? !S_ISDIR(status.st_mode) && access(path.c_str(), W_OK) == 0
                           : access(folder.c_str(), W_OK | X_OK) == 0;
    if (!writable)
        refuse_settings("KS_PC_DUMP: cannot write \"" + path + "\"");
}

// Bad machine settings stop the program before its main runs.
bool check_environment()
{
    try {
        environment_settings = settings_from_environment();
    } catch (const SettingsError &e) {
        refuse_settings(e.what());
    }
    check_dump_path(environment_settings->dump_path);
    return true;
}

[[maybe_unused]] const bool environment_checked = check_environment();

// The program ends, however it ends: the terminal is given back and the
// screen dumped.
void at_program_exit()
{
    if (!current)
        return;
    current->front_end().shutdown();
    // A dump that was asked for and not written fails the program, whatever
    // status it was ending with.
    if (!current->write_dump()) {
        std::fflush(nullptr);
        _exit(2);
    }
}

} // namespace

Machine::Machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end)
    : mouse(settings.mouse_installed), input(settings.script.begin(), settings.script.end()),
      settings_(settings), front_end_(std::move(front_end))
{
    boot_video(memory, settings.video_mode);
    if (settings.screen)
        load_screen(memory, *settings.screen);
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

bool Machine::key_waiting()
{
    mouse.age_press();
    front_end_->pump(*this);
    if (!input.empty() && input.front().kind == InputEvent::Kind::mouse_press) {
        InputEvent press = input.front();
        input.pop_front();
        mouse.press(press.row, press.col, press.buttons);
        return false;
    }
    if (!input.empty())
        return true;
    bool button_to_report = mouse.press_pending() || (mouse.installed() && mouse.held() != 0);
    if (!button_to_report)
        front_end_->wait_for_input(*this);
    return false;
}

uint16_t Machine::read_key()
{
    for (;;) {
        front_end_->pump(*this);
        // Presses made while the program waits for a key are seen by nobody
        // but the pointer, which moves.
        while (!input.empty() && input.front().kind == InputEvent::Kind::mouse_press) {
            mouse.move_to_cell(input.front().row, input.front().col);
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
    front_end_->input_exhausted();
    std::exit(124);
}

uint8_t Machine::video_mode() const
{
    return memory.read_byte(bda::video_mode);
}

bool Machine::write_dump() const
{
    if (settings_.dump_path.empty())
        return true;
    std::ofstream out(settings_.dump_path, std::ios::trunc | std::ios::binary);
    out << screen_dump(memory);
    out.close();
    if (out)
        return true;
    std::fprintf(stderr, "%s: KS_PC_DUMP: cannot write \"%s\"\n", program_invocation_short_name,
                 settings_.dump_path.c_str());
    return false;
}

Machine &install_machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end)
{
    current.reset();
    current = std::make_unique<Machine>(settings, std::move(front_end));
    return *current;
}

Machine &machine()
{
    if (!current) {
        install_machine(*environment_settings, make_front_end(*environment_settings));
        std::atexit(at_program_exit);
    }
    return *current;
}

} // namespace pc
