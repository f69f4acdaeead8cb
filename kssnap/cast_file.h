// Recordings as asciicast v2 files, which asciinema plays in a terminal: a
// JSON header line, then one line [TIME, "o", TEXT] for each screen, TEXT
// being what the terminal front end writes to bring a terminal of 80x25
// from the screen before to it.
#pragma once

#include "animation.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kssnap {

// The terminal type whose strings the cast is written with, which its header
// names.
inline constexpr const char *cast_terminal = "xterm-256color";

struct CastError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The cast of the screens, each at its start in seconds. Throws CastError
// when the terminal type's description cannot be had.
std::string asciicast(const std::vector<TimedScreen> &screens);

// Text as a JSON string, quotes and all.
std::string json_string(const std::string &text);

} // namespace kssnap
