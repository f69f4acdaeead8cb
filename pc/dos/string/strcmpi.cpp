// Compare two strings, capital and small letters alike.
#include "string/letters.h"

#include <limits.h>
#include <string.h>

extern "C" int strcmpi(const char *s1, const char *s2)
{
    return ksdos::compare_letters(s1, s2, ULONG_MAX, true);
}
