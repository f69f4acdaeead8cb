// segread: the segment registers as the program has them. Its data (and
// stack) are its own memory, named by a pseudo segment.
#include "far_pointers.h"

#include <dos.h>

namespace {

int program_data;

} // namespace

extern "C" void segread(struct SREGS *segs)
{
    uint16_t data = pc::far_address_of(&program_data).segment;
    segs->ds = segs->ss = segs->es = data;
    segs->cs = 0;
}
