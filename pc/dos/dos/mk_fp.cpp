// MK_FP where its segment and offset are not both constants.
#include "far_pointers.h"

#include <dos.h>

extern "C" void *ksdos_mk_fp(unsigned seg, unsigned off)
{
    return pc::far_pointer(static_cast<uint16_t>(seg), static_cast<uint16_t>(off));
}
