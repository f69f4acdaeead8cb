// A string at the cursor; the last character written, or 0 for none.
#include "conio/text_window.h"

#include <conio.h>

#include <cstring>

extern "C" int cputs(const char *str)
{
    size_t length = std::strlen(str);
    ksdos::put_text({str, length});
    return length ? static_cast<unsigned char>(str[length - 1]) : 0;
}
