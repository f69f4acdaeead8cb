// A long written in a radix.
#include "stdlib/radix.h"

#include <stdlib.h>

// Only radix 10 has a sign: in another the value's bits count as unsigned.
extern "C" char *ltoa(long value, char *string, int radix)
{
    unsigned long bits = static_cast<unsigned long>(value);
    if (radix == 10 && value < 0)
        return ksdos::write_in_radix(0ul - bits, true, string, radix);
    return ksdos::write_in_radix(bits, false, string, radix);
}
