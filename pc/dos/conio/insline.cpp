// Insert a blank line at the cursor's line of the window: the lines from there
// move down, the bottom one goes.
#include "conio/text_window.h"
#include "video_bios.h"

#include <conio.h>

extern "C" void insline(void)
{
    ksdos::TextWindow &w = ksdos::text_window();
    ksdos::Cell at = ksdos::cursor();
    pc::scroll_rectangle(ksdos::console().memory, false, 1, at.row, w.left, w.bottom, w.right, w.attribute);
}
