// One thing the user does: a key stroke, a mouse press, a move of the
// mouse with the buttons held down after it, or the user's break
// (Ctrl-Break).
#pragma once

#include <cstdint>

namespace pc {

struct InputEvent {
    enum class Kind : uint8_t { key, mouse_press, mouse_move, user_break };

    Kind kind = Kind::key;
    uint16_t key = 0;     // scan code in the high byte, character code in the low byte
    uint8_t row = 0;      // screen cell of a mouse press or move
    uint8_t col = 0;
    uint16_t buttons = 0; // bit 0 left, bit 1 right, bit 2 middle: pressed, or held after a move

    static InputEvent keystroke(uint16_t key) { return {Kind::key, key, 0, 0, 0}; }
    static InputEvent press(uint8_t row, uint8_t col, uint16_t buttons)
    {
        return {Kind::mouse_press, 0, row, col, buttons};
    }
    static InputEvent move(uint8_t row, uint8_t col, uint16_t buttons)
    {
        return {Kind::mouse_move, 0, row, col, buttons};
    }
    static InputEvent user_break_key() { return {Kind::user_break, 0, 0, 0, 0}; }
    bool operator==(const InputEvent &) const = default;
};

} // namespace pc
