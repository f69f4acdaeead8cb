/*
 * Byte pairs fold to small letters and compare as unsigned bytes; the first pair that differs
 * decides.
 */
#include "string/letters.h"

namespace ksdos {

int compare_letters(const char *a, const char *b, unsigned long n, bool at_zero)
{
    for (unsigned long i = 0; i < n; i++) {
        unsigned char x = static_cast<unsigned char>(small(a[i]));
        unsigned char y = static_cast<unsigned char>(small(b[i]));
        if (x != y)
            return x - y;
        // Both bytes are zero here, so both strings have ended.
        if (at_zero && x == 0)
            return 0;
    }
    return 0;
}

} // namespace ksdos
