// Whether this program runs on the machine of the program that started it.
#include "machine.h"

#include <process.h>

extern "C" int on_parent_machine(void)
{
    return pc::machine().started_on_parent_machine() ? 1 : 0;
}
