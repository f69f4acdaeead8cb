// A key without echo: an extended key as 0, then its scan code.
#include "conio/text_window.h"

#include <conio.h>

extern "C" int getch(void)
{
    return ksdos::read_character();
}
