// Memory left in a small-model program's heap.
#include "alloc/far_heap.h"

#include <alloc.h>

#include <algorithm>

extern "C" unsigned coreleft(void)
{
    return static_cast<unsigned>(std::min(ksdos::far_memory_left(), 65535ul));
}
