// Letters made capital, in place.
#include "string/letters.h"

#include <string.h>

extern "C" char *strupr(char *s)
{
    for (char *p = s; *p; p++)
        *p = ksdos::capital(*p);
    return s;
}
