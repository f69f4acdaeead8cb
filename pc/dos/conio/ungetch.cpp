// Give a character back to the next getch; EOF when one is given back already.
#include "conio/text_window.h"

#include <conio.h>

#include <cstdio>

extern "C" int ungetch(int ch)
{
    pc::Machine &machine = ksdos::console();
    if (machine.console.pushed_back >= 0)
        return EOF;
    machine.console.pushed_back = static_cast<unsigned char>(ch);
    return ch;
}
