// The background of the text attribute: colours 0 to 7.
#include "conio/text_window.h"

#include <conio.h>

extern "C" void textbackground(int newcolor)
{
    ksdos::TextWindow &w = ksdos::text_window();
    w.attribute = static_cast<uint8_t>((w.attribute & 0x8F) | (newcolor << 4 & 0x70));
}
