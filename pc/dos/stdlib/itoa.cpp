// An int written in a radix.
#include "stdlib/radix.h"

#include <stdlib.h>

// Only radix 10 has a sign: in another the value's bits count as unsigned.
extern "C" char *itoa(int value, char *string, int radix)
{
    unsigned bits = static_cast<unsigned>(value);
    if (radix == 10 && value < 0)
        return ksdos::write_in_radix(0u - bits, true, string, radix);
    return ksdos::write_in_radix(bits, false, string, radix);
}
