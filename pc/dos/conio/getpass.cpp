// Write the prompt and read a password of up to 8 characters without echo,
// into a buffer that the next call writes over; Backspace takes a character
// back, and Enter ends it and moves to the next line.
#include "conio/text_window.h"

#include <conio.h>

extern "C" char *ksdos_getpass(const char *prompt)
{
    static char password[9];
    ksdos::put_text(prompt);
    ksdos::read_line(password, sizeof password - 1, false);
    ksdos::put_text("\r\n");
    return password;
}
