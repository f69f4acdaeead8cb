#include "../ks_private.h"

KS_MODULE("mk_att.cpp");

// The attribute background x 16 + foreground, in 16-bit arithmetic and
// unmasked: only its low byte reaches a cell, so a background of 8 or more
// sets the blink (or bright background) bit.
int16_t mk_att(int16_t background, int16_t foreground)
{
    return static_cast<int16_t>((background << 4) + foreground);
}
