// The foreground of the text attribute, with BLINK (bit 7).
#include "conio/text_window.h"

#include <conio.h>

extern "C" void textcolor(int newcolor)
{
    ksdos::TextWindow &w = ksdos::text_window();
    w.attribute = static_cast<uint8_t>((w.attribute & 0x70) | (newcolor & 0x8F));
}
