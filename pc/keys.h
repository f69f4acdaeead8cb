// The PC keyboard: keys by name and by character, with their scan codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

// A BIOS key code: scan code in the high byte, character code in the low byte.
constexpr uint16_t key_code(uint8_t scan, uint8_t character)
{
    return static_cast<uint16_t>(scan << 8 | character);
}

// The key that types printable character c (32 to 126) on a US keyboard,
// shifted where the character needs it.
std::optional<uint16_t> key_for_character(char c);

// A named key: Enter, Esc, Space, Tab, Shift-Tab, Backspace, the cursor keys, Home, End,
// PgUp, PgDn, Ins, Del, F1 to F12.
std::optional<uint16_t> key_for_name(std::string_view name);

// Alt with a letter (either case): the letter's scan code and character 0.
std::optional<uint16_t> key_for_alt_letter(char letter);

// Ctrl with a letter (either case): the letter's scan code and its control
// character, 01h for A to 1Ah for Z.
std::optional<uint16_t> key_for_ctrl_letter(char letter);

} // namespace pc
