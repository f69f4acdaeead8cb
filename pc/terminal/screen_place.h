// Where the machine's 80x25 screen sits on a terminal of any size: centred
// in a larger one, nowhere in a smaller one, which shows a notice instead.
// The screen writer draws it there and the mouse's cells count from there.
#pragma once

#include "display/screen.h"

#include <optional>

namespace pc {

// The terminal's row and column of the screen's top left cell.
struct ScreenOrigin {
    int top = 0, left = 0;
    bool operator==(const ScreenOrigin &) const = default;
};

// Centred, with the odd row or column of the margins below and to the right;
// none when the terminal is too small for the whole screen.
constexpr std::optional<ScreenOrigin> screen_origin(int rows, int cols)
{
    if (rows < screen_rows || cols < screen_cols)
        return std::nullopt;
    return ScreenOrigin{(rows - screen_rows) / 2, (cols - screen_cols) / 2};
}

} // namespace pc
