// The cursor's line in the window, counting from 1.
#include "conio/text_window.h"

#include <conio.h>

extern "C" int wherey(void)
{
    return ksdos::cursor().row - ksdos::text_window().top + 1;
}
