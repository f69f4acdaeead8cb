// What a program built with the DOS run time has from its start: the
// machine's memory set aside at the fixed addresses far pointers reach,
// and the timer tick and the user's break served as a PC serves them. The
// package names ksdos_start to the linker, so that this object is always
// linked.
#include "far_pointers.h"
#include "program_interrupts.h"

extern "C" void ksdos_start() {}

namespace {

__attribute__((constructor)) void start_dos_program()
{
    pc::reserve_fixed_views();
    pc::serve_program_interrupts();
}

} // namespace
