// A far block of zeros from the heap, for nunits units of unitsz bytes.
#include "alloc/far_heap.h"

#include <alloc.h>

extern "C" void *farcalloc(unsigned long nunits, unsigned long unitsz)
{
    if (nunits == 0 || unitsz == 0)
        return nullptr;
    // calloc refuses a product that does not fit.
    void *block = calloc(nunits, unitsz);
    ksdos::far_block_taken(block);
    return block;
}
