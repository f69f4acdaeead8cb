/*
 * Digits come out least significant first, as remainders by the radix, and are then reversed in
 * place behind any minus sign.
 */
#include "stdlib/radix.h"

#include <algorithm>

namespace ksdos {

char *write_in_radix(unsigned long long magnitude, bool negative, char *out, int radix)
{
    if (radix < 2 || radix > 36) {
        out[0] = '\0';
        return out;
    }
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    char *end = out;
    if (negative)
        *end++ = '-';
    char *first_digit = end;
    // A do-while, so a zero magnitude still writes one digit, "0".
    do {
        *end++ = digits[magnitude % radix];
        magnitude /= radix;
    } while (magnitude != 0);
    *end = '\0';
    std::reverse(first_digit, end);
    return out;
}

} // namespace ksdos
