// Reading a screen dump cell by cell.
#pragma once

#include "screen_dump.h"

#include <cstdint>
#include <string>

namespace kstest {

struct DumpedScreen {
    pc::Screen image;

    uint8_t ch(int r, int c) const { return image.cell(r, c) & 0xFF; }
    uint8_t att(int r, int c) const { return image.cell(r, c) >> 8; }

    // n characters of row r from column c, as code page 437 bytes.
    std::string text(int r, int c, int n) const
    {
        std::string s;
        for (int i = 0; i < n; i++)
            s += static_cast<char>(ch(r, c + i));
        return s;
    }
};

} // namespace kstest
