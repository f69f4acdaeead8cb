// A far block from the heap.
#include "alloc/far_heap.h"

#include <alloc.h>

extern "C" void *farmalloc(unsigned long nbytes)
{
    if (nbytes == 0)
        return nullptr;
    void *block = malloc(nbytes);
    ksdos::far_block_taken(block);
    return block;
}
