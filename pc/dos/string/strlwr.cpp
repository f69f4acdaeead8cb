// Letters made small, in place.
#include "string/letters.h"

#include <string.h>

extern "C" char *strlwr(char *s)
{
    for (char *p = s; *p; p++)
        *p = ksdos::small(*p);
    return s;
}
