// A far block of zeros from the heap, for nunits units of unitsz bytes.
#include "alloc/far_heap.h"

#include <alloc.h>
#include <cerrno>

extern "C" void *farcalloc(unsigned long nunits, unsigned long unitsz)
{
    if (nunits == 0 || unitsz == 0)
        return nullptr;
    unsigned long nbytes = 0;
    if (__builtin_mul_overflow(nunits, unitsz, &nbytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    void *block = calloc(1, nbytes);
    ksdos::far_block_taken(block);
    return block;
}
