// A program that draws only with the run time's block calls and looks for a
// key between its steps: it counts to 200 in display page 1, off the screen,
// and at the end shows the count by copying that row to the screen. A key
// ends it early, with status 3.
#include <conio.h>
#include <dos.h>

#include <cstdint>
#include <cstdio>

int main(void)
{
    const uint16_t screen = 0xB800, back_page = 0xB900; // page 1 starts at B800:1000
    uint16_t row[80];
    for (int step = 1; step <= 200; step++) {
        pokefill(back_page, 0, 0x1F20, 80);
        char text[16];
        int length = std::snprintf(text, sizeof text, "step %d", step);
        for (int i = 0; i < length; i++)
            row[i] = static_cast<uint16_t>(0x1F00 | static_cast<uint8_t>(text[i]));
        pokeblock(back_page, 0, row, 2 * static_cast<size_t>(length));
        if (kbhit())
            return 3;
    }
    peekblock(back_page, 0, row, sizeof row);
    pokeblock(screen, 0, row, sizeof row);
    return 0;
}
