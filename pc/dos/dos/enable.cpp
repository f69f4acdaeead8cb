// enable: take the ticks and the break that waited, and let them come.
#include "program_interrupts.h"

#include <dos.h>

extern "C" void enable(void)
{
    pc::release_program_interrupts();
}
