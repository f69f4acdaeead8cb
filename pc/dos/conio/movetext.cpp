// Copy a rectangle of the screen to another place, which may overlap it; 0
// when either is not on the screen.
#include "conio/text_window.h"
#include "video_bios.h"

#include <conio.h>

#include <cstdint>
#include <vector>

extern "C" int movetext(int left, int top, int right, int bottom, int destleft, int desttop)
{
    int destright = destleft + right - left, destbottom = desttop + bottom - top;
    if (!ksdos::on_screen(left, top, right, bottom) || !ksdos::on_screen(destleft, desttop, destright, destbottom))
        return 0;
    pc::Memory &memory = ksdos::console().memory;
    size_t bytes = 2 * static_cast<size_t>(right - left + 1);
    std::vector<uint8_t> cells(bytes * static_cast<size_t>(bottom - top + 1));
    for (int row = 0; row <= bottom - top; row++)
        memory.read_block(pc::screen_cell_address(memory, top - 1 + row, left - 1), &cells[row * bytes], bytes);
    for (int row = 0; row <= bottom - top; row++)
        memory.write_block(pc::screen_cell_address(memory, desttop - 1 + row, destleft - 1), &cells[row * bytes],
                           bytes);
    return 1;
}
