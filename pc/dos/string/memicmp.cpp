// Compare n bytes, capital and small letters alike; zero bytes are bytes
// like any other.
#include "string/letters.h"

#include <string.h>

extern "C" int memicmp(const void *s1, const void *s2, size_t n)
{
    return ksdos::compare_letters(static_cast<const char *>(s1), static_cast<const char *>(s2), n, false);
}
