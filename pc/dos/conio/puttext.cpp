// Copy cells from the program's memory into a rectangle of the screen, 2 bytes
// a cell; 0 when it is not on the screen.
#include "conio/text_window.h"
#include "video_bios.h"

#include <conio.h>

#include <cstdint>

extern "C" int puttext(int left, int top, int right, int bottom, const void *source)
{
    if (!ksdos::on_screen(left, top, right, bottom))
        return 0;
    pc::Memory &memory = ksdos::console().memory;
    const auto *from = static_cast<const uint8_t *>(source);
    size_t bytes = 2 * static_cast<size_t>(right - left + 1);
    for (int row = top - 1; row < bottom; row++, from += bytes)
        memory.write_block(pc::screen_cell_address(memory, row, left - 1), from, bytes);
    return 1;
}
