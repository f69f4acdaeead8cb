// Compare at most maxlen bytes of two strings, capital and small letters alike.
#include "string/letters.h"

#include <string.h>

extern "C" int strncmpi(const char *s1, const char *s2, size_t maxlen)
{
    return ksdos::compare_letters(s1, s2, maxlen, true);
}
