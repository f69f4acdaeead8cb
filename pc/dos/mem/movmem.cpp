// Copy a run of bytes, source first, correctly where source and destination
// overlap.
#include <mem.h>

extern "C" void movmem(const void *src, void *dest, unsigned length)
{
    memmove(dest, src, length);
}
