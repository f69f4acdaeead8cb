// A line read with echo into str: str[0] the most it takes with the Enter,
// str[1] the count read, the characters from str[2] on and a zero byte;
// returns &str[2]. Backspace takes a character back, a character beyond the
// most rings the bell, extended keys are passed over, and Enter ends the line
// and goes back to the window's left edge.
#include "conio/text_window.h"

#include <conio.h>

extern "C" char *cgets(char *str)
{
    // The most counts the Enter, which is not kept.
    auto most = static_cast<size_t>(static_cast<unsigned char>(str[0]));
    size_t count = ksdos::read_line(str + 2, most > 0 ? most - 1 : 0, true);
    ksdos::put_character('\r');
    str[1] = static_cast<char>(count);
    return str + 2;
}
