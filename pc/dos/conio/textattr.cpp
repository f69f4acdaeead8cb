// The whole text attribute: background times 16 plus foreground, and BLINK.
#include "conio/text_window.h"

#include <conio.h>

extern "C" void textattr(int newattr)
{
    ksdos::text_window().attribute = static_cast<uint8_t>(newattr);
}
