// The handler a vector leads to, in both of C++'s forms.
#include "program_interrupts.h"

#include <dos.h>

extern "C" void ksdos_get_handler(int number, ksdos_handler *plain, ksdos_variadic_handler *variadic)
{
    pc::InterruptHandler handler = pc::program_vector(number);
    *plain = handler.plain;
    *variadic = handler.variadic;
}
