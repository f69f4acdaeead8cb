// Every byte of a string set to one character.
#include <string.h>

extern "C" char *strset(char *s, int ch)
{
    for (char *p = s; *p; p++)
        *p = static_cast<char>(ch);
    return s;
}
