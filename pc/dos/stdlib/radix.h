// Numbers written as text in a radix, for itoa, ltoa and ultoa.
#pragma once

namespace ksdos {

// Write magnitude in radix 2 to 36 into out, small letters for the digits
// past 9, a minus sign first when negative; an empty string for a radix
// outside 2 to 36. Returns out.
char *write_in_radix(unsigned long long magnitude, bool negative, char *out, int radix);

} // namespace ksdos
