// Input scripts: a line of key names, characters, words and mouse presses.
#pragma once

#include "input_event.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parse a script of events separated by blanks:
//   Enter Esc Space Tab Shift-Tab Backspace Up Down Left Right Home End PgUp PgDn Ins Del F1..F12
//   Alt-X            Alt with a letter
//   Ctrl-X           Ctrl with a letter; Ctrl-Break, the user's break
//   x                a character of code page 437 (in UTF-8), typed as itself
//   text:WORD        each character of WORD in turn
//   click:ROW,COL    left button pressed on a screen cell (rclick: right, bclick: both)
// Throws ScriptError naming the first token that is none of these, and why.
std::vector<InputEvent> parse_key_script(std::string_view script);

// The key that types one character: a printable ASCII one as on a US
// keyboard, any other of code page 437 as its code with no scan code, as
// the BIOS reports characters typed with Alt and the numeric keypad.
// Nothing for a character the code page lacks, or a control character.
std::optional<uint16_t> key_for_typed_character(char32_t cp);

} // namespace pc
