// One character at the cursor, as conio writes (text_window.h); returns it.
#include "conio/text_window.h"

#include <conio.h>

extern "C" int putch(int c)
{
    ksdos::put_character(static_cast<uint8_t>(c));
    return c;
}
