// How the machine is set up: from the environment for a program, by hand for tests.
#pragma once

#include "input_event.h"
#include "screen_dump.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pc {

enum class FrontEndKind { headless, terminal };

struct Settings {
    FrontEndKind front_end = FrontEndKind::headless;
    std::string headless_because; // why the machine chose to run headless by itself
    uint8_t video_mode = 3;
    std::string dump_path;             // empty: no dump at the end
    bool mouse_installed = true;
    std::vector<InputEvent> script;    // input fed to a headless machine
    std::optional<ScreenImage> screen; // what the screen shows at start, instead of blanks
};

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Read KS_PC, KS_PC_MODE, KS_PC_DUMP, KS_PC_MOUSE, KS_PC_KEYS and KS_PC_SCREEN
// (a screen dump to start from). An unset or
// empty variable takes its default; any other value that means nothing throws
// SettingsError with a message naming the variable and the value.
Settings settings_from_environment();

} // namespace pc
