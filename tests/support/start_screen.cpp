/*
 * Builds a dump of 25 rows of 80 printable characters, a blank line, 25 rows of two-digit hex
 * attributes kept below 0x80, then the cursor line.
 */
#include "start_screen.h"

namespace kstest {

std::string patterned_screen_dump()
{
    std::string dump;
    for (int r = 0; r < 25; r++) {
        for (int c = 0; c < 80; c++)
            dump += static_cast<char>('!' + (r * 7 + c) % 90);
        dump += '\n';
    }
    dump += '\n';
    const char hex[] = "0123456789abcdef";
    for (int r = 0; r < 25; r++) {
        for (int c = 0; c < 80; c++) {
            // For example, row 1, column 2 gives 13 + 10 = 23, which is written as "17".
            int a = (r * 13 + c * 5) & 0x7F;
            dump += hex[a >> 4];
            dump += hex[a & 15];
        }
        dump += '\n';
    }
    dump += "cursor 20 45 5 7\n";
    return dump;
}

} // namespace kstest
