// A line read with echo into str: str[0] the most it takes with the Enter,
// str[1] the count read, the characters from str[2] on and a zero byte;
// returns &str[2]. Backspace takes a character back, a character beyond the
// most rings the bell, extended keys are passed over, and Enter ends the line
// and goes back to the window's left edge.
#include "conio/text_window.h"

#include <conio.h>

extern "C" char *cgets(char *str)
{
    auto most = static_cast<size_t>(static_cast<unsigned char>(str[0]));
    size_t count = 0;
    char *text = str + 2;
    for (;;) {
        int c = ksdos::read_character();
        if (c == 0) {
            ksdos::read_character();
            continue;
        }
        if (c == '\r')
            break;
        if (c == '\b') {
            if (count > 0) {
                count--;
                ksdos::put_text("\b \b");
            }
            continue;
        }
        if (count + 1 >= most) {
            ksdos::put_character('\a');
            continue;
        }
        text[count++] = static_cast<char>(c);
        ksdos::put_character(static_cast<uint8_t>(c));
    }
    ksdos::put_character('\r');
    text[count] = '\0';
    str[1] = static_cast<char>(count);
    return text;
}
