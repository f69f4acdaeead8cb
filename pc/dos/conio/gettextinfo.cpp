// The window, the attributes, the mode, the screen's size and the cursor, as
// struct text_info gives them.
#include "conio/text_window.h"
#include "video_bios.h"

#include <conio.h>

extern "C" void gettextinfo(struct text_info *r)
{
    ksdos::TextWindow &w = ksdos::text_window();
    ksdos::Cell at = ksdos::cursor();
    r->winleft = static_cast<unsigned char>(w.left + 1);
    r->wintop = static_cast<unsigned char>(w.top + 1);
    r->winright = static_cast<unsigned char>(w.right + 1);
    r->winbottom = static_cast<unsigned char>(w.bottom + 1);
    r->attribute = w.attribute;
    r->normattr = w.normal_attribute;
    r->currmode = static_cast<unsigned char>(w.mode);
    r->screenheight = pc::screen_rows;
    r->screenwidth = pc::screen_cols;
    r->curx = static_cast<unsigned char>(at.col - w.left + 1);
    r->cury = static_cast<unsigned char>(at.row - w.top + 1);
}
