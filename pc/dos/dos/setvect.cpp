// setvect: set an interrupt vector to the program's handler (C).
#include "program_interrupts.h"

#include <dos.h>

extern "C" void setvect(int number, ksdos_handler handler)
{
    pc::set_program_vector(number, {handler, nullptr});
}
