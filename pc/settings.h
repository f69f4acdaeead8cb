// How the machine is set up: from the environment for a program, by hand for tests.
#pragma once

#include "clock.h"
#include "input_event.h"
#include "screen_dump.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

enum class FrontEndKind { headless, terminal, web };

// A program built with the DOS run time has the machine's console for its
// standard input and output, as DOS gave it; or the host's descriptors.
enum class StandardIo { console, host };

struct Settings {
    FrontEndKind front_end = FrontEndKind::headless;
    std::string headless_because; // why the machine chose to run headless by itself
    std::string web_address = "127.0.0.1"; // where the web view listens: a numeric address
    uint16_t web_port = 0;                // and port; 0 takes any free one
    bool web_watch = false;               // further viewers with the key may watch
    uint8_t video_mode = colour_mode;
    std::string dump_path;             // empty: no dump at the end
    std::string sound_path;            // empty: tones are not recorded
    std::string record_path;           // empty: the run is not recorded
    std::chrono::milliseconds input_step = input_event_step; // the machine's own time that passes for each input event
    std::string font_path;             // a PSF font to draw with; empty: the package's
    bool mouse_installed = true;
    bool trace = false;                // name what is not emulated on standard error (KS_PC_TRACE)
    StandardIo standard_io = StandardIo::console; // what a DOS program's standard streams are (KS_PC_STDIO)
    std::vector<InputEvent> script;    // input fed to a headless machine
    std::optional<Screen> screen;      // what the screen shows at start, instead of blanks
    std::optional<int64_t> start_time; // the local date and time at power-on, microseconds from 1970; none: now
    // A program that polls again sooner than this after its last poll, with
    // nothing changed, did no work in between: a loop of nothing but polls
    // comes back within microseconds, one step of real work takes longer.
    std::chrono::microseconds work_between_polls{200};
};

// The machine of the program that started this one, as it hands it on in
// KS_PC_MACHINE ("FD:TOKEN"): the descriptor of its memory file and the
// random token written in that memory.
struct MachineHandle {
    int fd = -1;
    uint64_t token = 0;
};

// Where the web view listens, as KS_PC_WEB gives it.
struct WebAddress {
    std::string address; // a numeric IPv4 or IPv6 address, without brackets
    uint16_t port = 0;   // 0 takes any free port
    bool operator==(const WebAddress &) const = default;
};

// "YYYY-MM-DD HH:MM:SS" (or with a T between), a date from 1980 to 2099 as
// DOS's clock gives them: microseconds from 1970-01-01 00:00 to it. Nothing
// for any other text.
std::optional<int64_t> parse_start_time(std::string_view text);

// "ADDRESS:PORT": a numeric IPv4 address, or an IPv6 one in brackets, a colon
// and a port from 0 to 65535. Nothing for any other text.
std::optional<WebAddress> parse_web_address(std::string_view text);

// The handle in KS_PC_MACHINE, when it is one; anything else is no handle.
std::optional<MachineHandle> machine_handle_from_environment();

// KS_PC_MACHINE=FD:TOKEN, as a program hands its machine on.
std::string machine_handle_variable(const MachineHandle &handle);

// path names a file this program could write: an existing file it may
// write, or a new one in a folder it may write in. Nothing is made.
bool can_write_file(const std::string &path);

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Which settings a program takes: all of them, or, on a machine that its
// parent handed on, only its own. The screen to start from and the dump
// belong to the whole run and are its first program's.
enum class SettingsScope { whole_run, own_program };

// Read KS_PC, KS_PC_WEB (ADDRESS:PORT), KS_PC_WEB_WATCH (0 or 1), KS_PC_MODE, KS_PC_DUMP, KS_PC_MOUSE, KS_PC_KEYS, KS_PC_SCREEN
// (a screen dump to start from), KS_PC_SOUND (the tone log), KS_PC_FONT
// (a PSF font for the views that draw pixels, read to check it),
// KS_PC_TRACE (0 or 1), KS_PC_STDIO (console or host), KS_PC_TIME (the
// date and time the machine starts at, as YYYY-MM-DD HH:MM:SS or
// YYYY-MM-DDTHH:MM:SS), KS_PC_RECORD (the recording) and KS_PC_RECORD_STEP
// (milliseconds for each input event, 0 to 60000). An unset or
// empty variable takes its default; any other value that means nothing throws
// SettingsError with a message naming the variable and the value, as does a
// dump, tone log or recording that could not be written.
Settings settings_from_environment(SettingsScope scope = SettingsScope::whole_run);

// KS_PC_STDIO alone, which the DOS run time reads when the program starts,
// before the machine does: throws SettingsError for a value that means
// nothing, as settings_from_environment does.
StandardIo standard_io_setting();

} // namespace pc
