// The bright form of the foreground.
#include "conio/text_window.h"

#include <conio.h>

extern "C" void highvideo(void)
{
    ksdos::TextWindow &w = ksdos::text_window();
    w.attribute = static_cast<uint8_t>(w.attribute | 0x08);
}
