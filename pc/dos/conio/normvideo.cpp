// The attribute the cursor's cell had when conio began.
#include "conio/text_window.h"

#include <conio.h>

extern "C" void normvideo(void)
{
    ksdos::TextWindow &w = ksdos::text_window();
    w.attribute = w.normal_attribute;
}
