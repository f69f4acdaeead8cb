// A fresh machine and a library with no windows, for every test.
#pragma once

#include "kslib.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kstest {

// Cell of character ch in attribute att.
constexpr uint16_t cell(int att, int ch)
{
    return static_cast<uint16_t>((att & 0xFF) << 8 | (ch & 0xFF));
}

// Forget every window and put the library's globals back to their starting values.
inline void reset_library()
{
    for (WINDOW *wn = listhead; wn;) {
        WINDOW *next = wn->next;
        std::free(wn->save);
        std::free(wn->csr);
        std::free(wn->clr);
        std::free(wn);
        wn = next;
    }
    listhead = listtail = nullptr;
    _v_start = 0xB800;
    mouse_exist = 0;
    esc_yes = 0;
    wnd_message = wnd_hlp = wnd_err = nullptr;
    ks_cursor = {0, 0, 0, 0};
}

inline void free_menu(MENU *menu)
{
    for (ITEM *item = menu->items; item;) {
        ITEM *next = item->next;
        std::free(item);
        item = next;
    }
    std::free(menu);
}

// The cells of one screen row from col, count cells long.
inline std::vector<uint16_t> screen_row(int row, int col, int count)
{
    std::vector<uint16_t> cells;
    for (int c = col; c < col + count; c++)
        cells.push_back(pc::test::cell(row, c));
    return cells;
}

// The characters of one screen row from col, count cells long.
inline std::string screen_text(int row, int col, int count)
{
    std::string text;
    for (uint16_t c : screen_row(row, col, count))
        text += static_cast<char>(c & 0xFF);
    return text;
}

// A window's save-buffer cell at window position (row, col).
inline uint16_t saved(const WINDOW *wn, int row, int col)
{
    return wn->save[row * wn->width + col];
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::test::reset();
        reset_library();
    }
    void TearDown() override { reset_library(); }
};

} // namespace kstest
