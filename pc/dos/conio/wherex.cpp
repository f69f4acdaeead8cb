// The cursor's column in the window, counting from 1.
#include "conio/text_window.h"

#include <conio.h>

extern "C" int wherex(void)
{
    return ksdos::cursor().col - ksdos::text_window().left + 1;
}
