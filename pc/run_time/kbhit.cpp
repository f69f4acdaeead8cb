// The console's test whether a key is waiting.
#include "machine.h"

#include <conio.h>

extern "C" int kbhit(void)
{
    return pc::machine().key_waiting() ? 1 : 0;
}
