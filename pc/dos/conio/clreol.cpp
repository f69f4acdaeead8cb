// Clear from the cursor to the window's right edge; the cursor stays.
#include "conio/text_window.h"

#include <conio.h>

extern "C" void clreol(void)
{
    ksdos::TextWindow &w = ksdos::text_window();
    ksdos::Cell at = ksdos::cursor();
    ksdos::blank(at.row, at.col, at.row, w.right);
}
