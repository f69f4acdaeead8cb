// Write the prompt and read a password of up to 8 characters without echo,
// into a buffer that the next call writes over; Backspace takes a character
// back, and Enter ends it and moves to the next line.
#include "conio/text_window.h"

#include <conio.h>

extern "C" char *getpass(const char *prompt)
{
    static char password[9];
    size_t count = 0;
    ksdos::put_text(prompt);
    for (;;) {
        int c = ksdos::read_character();
        if (c == 0) {
            ksdos::read_character();
            continue;
        }
        if (c == '\r')
            break;
        if (c == '\b') {
            if (count > 0)
                count--;
            continue;
        }
        if (count < sizeof password - 1)
            password[count++] = static_cast<char>(c);
    }
    password[count] = '\0';
    ksdos::put_text("\r\n");
    return password;
}
