// The cursor to column x and line y of the window, counting from 1; a place
// outside the window is ignored.
#include "conio/text_window.h"

#include <conio.h>

extern "C" void gotoxy(int x, int y)
{
    ksdos::TextWindow &w = ksdos::text_window();
    if (x < 1 || y < 1 || x > w.right - w.left + 1 || y > w.bottom - w.top + 1)
        return;
    ksdos::move_cursor({w.top + y - 1, w.left + x - 1});
}
