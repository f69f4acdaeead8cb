// A far block made larger or smaller, moved where it must be.
#include "alloc/far_heap.h"

#include <alloc.h>

extern "C" void *farrealloc(void *block, unsigned long nbytes)
{
    if (nbytes == 0) {
        ksdos::far_block_given_back(block);
        free(block);
        return nullptr;
    }
    ksdos::far_block_given_back(block);
    void *moved = realloc(block, nbytes);
    // A block realloc could not grow is still the caller's, and still held.
    ksdos::far_block_taken(moved ? moved : block);
    return moved;
}
