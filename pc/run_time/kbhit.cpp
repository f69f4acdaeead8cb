// The console's test whether a key is waiting.
#include "machine.h"

#include <conio.h>

// A character that DOS or conio holds (the second byte of an extended key,
// one given back with ungetch) waits too.
extern "C" int kbhit(void)
{
    pc::Machine &machine = pc::machine();
    return pc::console_key_waiting(machine) ? 1 : 0;
}
