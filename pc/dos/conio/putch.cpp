// One character at the cursor, as conio writes (text_window.h); returns it.
#include "conio/text_window.h"

#include <conio.h>

extern "C" int putch(int c)
{
    char character = static_cast<char>(c);
    ksdos::put_text({&character, 1});
    return c;
}
