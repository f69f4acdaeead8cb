// A far block given back to the heap.
#include "alloc/far_heap.h"

#include <alloc.h>

extern "C" void farfree(void *block)
{
    ksdos::far_block_given_back(block);
    free(block);
}
