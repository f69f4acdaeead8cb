// Delete the cursor's line of the window: the lines below move up, a blank one
// comes in at the bottom.
#include "conio/text_window.h"
#include "video_bios.h"

#include <conio.h>

extern "C" void delline(void)
{
    ksdos::TextWindow &w = ksdos::text_window();
    ksdos::Cell at = ksdos::cursor();
    pc::scroll_rectangle(ksdos::console().memory, true, 1, at.row, w.left, w.bottom, w.right, w.attribute);
}
