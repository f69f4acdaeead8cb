// What the page sends: one short text message per thing the user did.
//
//   key TOKEN          one key, named as in a key script (Enter, Alt-x, F5, a)
//   ctrl LETTER        Ctrl with a letter
//   mouse ROW COL BUTTONS   the pointer on a cell, and the buttons now down
//                      (bit 0 left, bit 1 right, bit 2 middle)
//   paste TEXT         pasted text (UTF-8) to type as keys: characters of
//                      code page 437, a line feed for Enter, a tab for Tab.
//                      The page sends the next piece when told "pasted".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pc::web {

// The longest message the page ever sends; a longer one is refused unread.
inline constexpr size_t largest_page_message = 64;

struct PageInput {
    enum class Kind : uint8_t { key, mouse, paste };
    Kind kind = Kind::key;
    uint16_t key = 0;  // BIOS key code
    uint8_t row = 0, col = 0;
    uint16_t buttons = 0;
    std::vector<uint16_t> pasted; // BIOS key codes, in order
    bool operator==(const PageInput &) const = default;
};

// The input a message means; nothing for a message that is not one of these.
std::optional<PageInput> parse_page_input(std::string_view message);

} // namespace pc::web
