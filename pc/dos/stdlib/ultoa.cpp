// An unsigned long written in a radix.
#include "stdlib/radix.h"

#include <stdlib.h>

extern "C" char *ultoa(unsigned long value, char *string, int radix)
{
    return ksdos::write_in_radix(value, false, string, radix);
}
