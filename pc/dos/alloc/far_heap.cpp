#include "alloc/far_heap.h"

#include <atomic>
#include <malloc.h>

namespace ksdos {

namespace {

// Bytes held by the far blocks. A block that farfree gets but farmalloc
// never gave (malloc's, which the PC's large model mixed freely with
// farmalloc's) is taken off too, so the count can go below zero.
std::atomic<long long> far_bytes_held{0};

} // namespace

void far_block_taken(void *block)
{
    if (block)
        far_bytes_held += static_cast<long long>(malloc_usable_size(block));
}

void far_block_given_back(void *block)
{
    if (block)
        far_bytes_held -= static_cast<long long>(malloc_usable_size(block));
}

unsigned long far_memory_left()
{
    long long held = far_bytes_held.load();
    if (held <= 0)
        return far_memory;
    return held >= static_cast<long long>(far_memory) ? 0 : far_memory - static_cast<unsigned long>(held);
}

} // namespace ksdos
