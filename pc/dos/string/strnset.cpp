// The first n bytes of a string, or all of it where it is shorter, set to
// one character.
#include <string.h>

extern "C" char *strnset(char *s, int ch, size_t n)
{
    for (size_t i = 0; i < n && s[i]; i++)
        s[i] = static_cast<char>(ch);
    return s;
}
