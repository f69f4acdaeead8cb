// Set a text mode through the BIOS, clearing the screen; the window becomes
// the whole screen and the attribute light grey on black. LASTMODE goes back
// to the mode before the last one set here.
#include "conio/text_window.h"
#include "video_bios.h"

#include <conio.h>

extern "C" void textmode(int newmode)
{
    ksdos::TextWindow &w = ksdos::text_window();
    if (newmode == LASTMODE)
        newmode = w.last_mode;
    int shown = ksdos::shown_mode(newmode);
    if (shown < 0)
        return;
    pc::set_video_mode(ksdos::console().memory, static_cast<uint8_t>(shown));
    w.last_mode = w.mode;
    w.mode = shown;
    w.left = w.top = 0;
    w.right = pc::screen_cols - 1;
    w.bottom = pc::screen_rows - 1;
    w.attribute = w.normal_attribute = LIGHTGRAY;
}
