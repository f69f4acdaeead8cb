// Formatted output at the cursor, as printf formats; the number of characters
// written.
#include "conio/text_window.h"

#include <conio.h>

#include <cstdarg>
#include <cstdio>
#include <string>

extern "C" int cprintf(const char *format, ...)
{
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (size < 0) {
        va_end(again);
        return size;
    }
    std::string text(static_cast<size_t>(size), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    ksdos::put_text(text);
    return size;
}
