// Copy a rectangle of the screen into the program's memory, 2 bytes a cell; 0
// when it is not on the screen.
#include "conio/text_window.h"
#include "video_bios.h"

#include <conio.h>

#include <cstdint>

extern "C" int ksdos_gettext(int left, int top, int right, int bottom, void *destin)
{
    if (!ksdos::on_screen(left, top, right, bottom))
        return 0;
    pc::Memory &memory = ksdos::console().memory;
    auto *to = static_cast<uint8_t *>(destin);
    size_t bytes = 2 * static_cast<size_t>(right - left + 1);
    for (int row = top - 1; row < bottom; row++, to += bytes)
        memory.read_block(pc::screen_cell_address(memory, row, left - 1), to, bytes);
    return 1;
}
