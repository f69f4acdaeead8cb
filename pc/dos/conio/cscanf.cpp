// Formatted input from the keyboard, as scanf reads, each character echoed
// as getche echoes it; the character that ends the last field is given back
// for the next getch, as ungetch gives it. Returns what scanf returns.
#include "conio/text_window.h"

#include <conio.h>

#include <cstdarg>
#include <cstdio>

namespace {

// The keys as a stream that scanf reads, one character a read, echoed.
// Once scanf is done, the stream ends: what scanf read and put back is all
// that is left in it.
struct Keys {
    bool done = false;
};

ssize_t read_key(void *cookie, char *buffer, size_t size)
{
    auto *keys = static_cast<Keys *>(cookie);
    if (keys->done || size == 0)
        return 0;
    int c = ksdos::read_character();
    ksdos::put_character(static_cast<uint8_t>(c));
    buffer[0] = static_cast<char>(c);
    return 1;
}

} // namespace

extern "C" int cscanf(const char *format, ...)
{
    Keys keys;
    cookie_io_functions_t functions{read_key, nullptr, nullptr, nullptr};
    FILE *stream = fopencookie(&keys, "r", functions);
    if (stream == nullptr)
        return EOF;
    va_list args;
    va_start(args, format);
    int result = vfscanf(stream, format, args);
    va_end(args);
    keys.done = true;
    int left = fgetc(stream);
    fclose(stream);
    if (left != EOF)
        ksdos::console().console.pushed_back = static_cast<unsigned char>(left);
    return result;
}
