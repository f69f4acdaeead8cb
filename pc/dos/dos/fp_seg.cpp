// FP_SEG: the segment of a far pointer.
#include "far_pointers.h"

#include <dos.h>

extern "C" unsigned ksdos_fp_seg(const volatile void *pointer)
{
    return pc::far_address_of(pointer).segment;
}
