// disable: hold the timer tick and the user's break.
#include "program_interrupts.h"

#include <dos.h>

extern "C" void disable(void)
{
    pc::hold_program_interrupts();
}
