// Memory left for far blocks.
#include "alloc/far_heap.h"

#include <alloc.h>

extern "C" unsigned long farcoreleft(void)
{
    return ksdos::far_memory_left();
}
