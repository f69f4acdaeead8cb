// getvect: the handler an interrupt vector leads to (C): the program's,
// or the machine's, which may be called to chain to it.
#include "program_interrupts.h"

#include <dos.h>

extern "C" ksdos_handler getvect(int number)
{
    pc::InterruptHandler handler = pc::program_vector(number);
    return handler.plain ? handler.plain : reinterpret_cast<ksdos_handler>(handler.variadic);
}
