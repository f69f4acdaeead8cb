// One composed screen cell, and what the two sides of the window benchmarks
// share: neither kslib's nor ncurses' header, since both name their records
// WINDOW, MENU and ITEM.
#pragma once

#include <string>
#include <vector>

namespace scenes {

constexpr int rows = 25;
constexpr int cols = 80;
constexpr int menu_items = 7;

// A character code (box drawing as code page 437) and the foreground and
// background colours 0 to 15.
struct Cell {
    int ch, fg, bg;
    bool operator==(const Cell &) const = default;
};

// The text of menu item n (from 1), as wide as the menu.
inline std::string item_text(int n)
{
    return " Item " + std::to_string(n) + "     ";
}

} // namespace scenes
