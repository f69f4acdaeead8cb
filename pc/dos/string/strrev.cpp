// A string reversed in place.
#include <algorithm>
#include <string.h>

extern "C" char *strrev(char *s)
{
    std::reverse(s, s + strlen(s));
    return s;
}
