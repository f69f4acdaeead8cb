// One thing the user does: a key stroke or a mouse press.
#pragma once

#include <cstdint>

namespace pc {

struct InputEvent {
    enum class Kind : uint8_t { key, mouse_press };

    Kind kind = Kind::key;
    uint16_t key = 0;     // scan code in the high byte, character code in the low byte
    uint8_t row = 0;      // screen cell of a mouse press
    uint8_t col = 0;
    uint16_t buttons = 0; // bit 0 left, bit 1 right, bit 2 middle

    static InputEvent keystroke(uint16_t key) { return {Kind::key, key, 0, 0, 0}; }
    static InputEvent press(uint8_t row, uint8_t col, uint16_t buttons)
    {
        return {Kind::mouse_press, 0, row, col, buttons};
    }
    bool operator==(const InputEvent &) const = default;
};

} // namespace pc
