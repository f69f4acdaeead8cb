// A key, echoed at the cursor as putch writes it.
#include "conio/text_window.h"

#include <conio.h>

extern "C" int getche(void)
{
    int c = ksdos::read_character();
    ksdos::put_character(static_cast<uint8_t>(c));
    return c;
}
