// A vector set to the program's handler, in either of C++'s forms.
#include "program_interrupts.h"

#include <dos.h>

extern "C" void ksdos_set_handler(int number, ksdos_handler plain, ksdos_variadic_handler variadic)
{
    pc::set_program_vector(number, {plain, variadic});
}
