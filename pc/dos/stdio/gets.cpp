// gets(s): a line of standard input, never longer than s holds.
#include <stdio.h>

namespace {

// The longest line DOS reads from the keyboard, and its zero byte.
constexpr size_t dos_line_size = 128;

} // namespace

extern "C" char *ksdos_gets(char *s, size_t size)
{
    if (size == static_cast<size_t>(-1))
        size = dos_line_size;
    size_t stored = 0, read = 0;
    int c;
    while ((c = getc(stdin)) != EOF && c != '\n') {
        read++;
        if (stored + 1 < size)
            s[stored++] = static_cast<char>(c);
    }
    if (c == EOF && (ferror(stdin) || read == 0))
        return nullptr;
    // A line of a DOS text file ends in a carriage return and a line feed.
    if (c == '\n' && stored == read && stored > 0 && s[stored - 1] == '\r')
        stored--;
    if (size > 0)
        s[stored] = '\0';
    return s;
}
