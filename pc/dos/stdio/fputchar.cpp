// A character to standard output.
#include <stdio.h>

extern "C" int fputchar(int c)
{
    return fputc(c, stdout);
}
