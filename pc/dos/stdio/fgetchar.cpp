// A character from standard input.
#include <stdio.h>

extern "C" int fgetchar(void)
{
    return fgetc(stdin);
}
