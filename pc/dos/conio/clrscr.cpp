// Clear the text window in the text attribute; the cursor to its top left.
#include "conio/text_window.h"

#include <conio.h>

extern "C" void clrscr(void)
{
    ksdos::TextWindow &w = ksdos::text_window();
    ksdos::blank(w.top, w.left, w.bottom, w.right);
    ksdos::move_cursor({w.top, w.left});
}
