/* Text for the screen: the PC shows every byte of a cell as a character of
 * code page 437, so text held in UTF-8 is converted before it is printed. */
#ifndef PC_CP437_H
#define PC_CP437_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Convert the UTF-8 string text to code page 437 in out, which holds size
 * bytes, ending it with a zero byte when size is not 0. ASCII, control
 * characters included, stays as it is; every other character becomes the
 * code whose glyph it is (U+00E9 'é' 82h, U+2554 '╔' C9h, U+263A '☺' 01h).
 * A character the code page lacks, and each malformed piece of UTF-8, becomes
 * the byte missing, or is left out when missing is 0. Returns the length of
 * the whole conversion without its zero byte: a result of size or more means
 * that out holds only its beginning. The result is never longer than text,
 * and out may be text itself. */
size_t utf8_to_cp437(char *out, size_t size, const char *text, int missing);

#ifdef __cplusplus
}
#endif

#endif
