// Set a run of bytes to one value.
#include <mem.h>

extern "C" void setmem(void *dest, unsigned length, char value)
{
    memset(dest, static_cast<unsigned char>(value), length);
}
