// Whether text reaching the bottom of the window scrolls it.
#include "conio/text_window.h"

#include <conio.h>

extern "C" {
int _wscroll = 1;
}
