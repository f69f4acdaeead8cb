// Make a rectangle of the screen the text window (counting from 1) and put the
// cursor at its top left; one off the screen, or with crossed corners, is
// ignored.
#include "conio/text_window.h"

#include <conio.h>

extern "C" void window(int left, int top, int right, int bottom)
{
    if (!ksdos::on_screen(left, top, right, bottom))
        return;
    ksdos::TextWindow &w = ksdos::text_window();
    w.left = left - 1;
    w.top = top - 1;
    w.right = right - 1;
    w.bottom = bottom - 1;
    ksdos::move_cursor({w.top, w.left});
}
