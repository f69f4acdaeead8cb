#include "../ks_private.h"

#include <cstdarg>
#include <cstdio>

KS_MODULE("wn_printf.cpp");

// Format like printf and write the result character by character at the text
// cursor. At most 512 characters are written; the rest of a longer result is
// cut off rather than run past the buffer.
void wn_printf(WINDOW *wn, const char *format, ...)
{
    if (!wn_check(&wn))
        return;
    char text[513];
    text[0] = '\0';
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    for (const char *p = text; *p; p++)
        wn_pchar(wn, static_cast<signed char>(*p));
}
