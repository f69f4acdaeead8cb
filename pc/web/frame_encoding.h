// What goes over the socket to the page: the font and palette once, then
// the cells that changed since the last update, as little-endian binary.
//
//   setup:  0, 256 glyphs of 16 scan lines, 16 colours of R G B
//   update: 1, cursor row, column, start line, end line (as the BIOS keeps
//           them), then runs: first cell (u16), count (u16), count cells (u16)
//   text "ended": the program has ended; the page keeps the last screen
#pragma once

#include "memory.h"
#include "mouse.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pc::web {

inline constexpr uint8_t setup_tag = 0;
inline constexpr uint8_t update_tag = 1;

// The screen as the page draws it: cells with the mouse pointer drawn in,
// and the BIOS cursor as it stands, which the page shapes as kssnap does.
struct WebScreen {
    std::array<uint16_t, 25 * 80> cells{};
    uint8_t cursor_row = 0, cursor_col = 0, cursor_start = 0, cursor_end = 0;
    bool operator==(const WebScreen &) const = default;
};

WebScreen capture_web_screen(const Memory &memory, const MouseDriver &mouse);

// The setup message: the font and palette the page draws with.
std::string setup_message();

class FrameEncoder {
public:
    // The next update carries the whole screen (a new viewer).
    void reset() { last_.reset(); }

    // The update from the last screen sent to this one; empty when nothing changed.
    std::string update(const WebScreen &screen);

private:
    std::optional<WebScreen> last_;
};

} // namespace pc::web
