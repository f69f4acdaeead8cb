/* The host's stdio.h and the names the PC's C compilers had in it that the
 * host hides or lacks: gets, fgetchar, fputchar, unlink. */
#include "ksdos_keywords.h"

#include_next <stdio.h>

#ifndef KSDOS_STDIO_H
#define KSDOS_STDIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* gets(s) reads a line of standard input into s without its line feed (nor
 * a carriage return before it, as DOS reads a text file). The host no
 * longer declares gets, which cannot know how much s holds; this one never
 * writes past it where the compiler can see its size (an array), and
 * otherwise stores at most 127 characters, the longest line DOS reads from
 * the keyboard. The rest of a longer line is read and dropped. Returns s,
 * or a null pointer at the end of the input with nothing read, or on an
 * error. */
char *ksdos_gets(char *s, size_t size);
#if defined(__has_builtin)
#if __has_builtin(__builtin_object_size)
#define KSDOS_OBJECT_SIZE(s) __builtin_object_size((s), 1)
#endif
#endif
#ifndef KSDOS_OBJECT_SIZE
#define KSDOS_OBJECT_SIZE(s) ((size_t)-1)
#endif
#define gets(s) ksdos_gets((s), KSDOS_OBJECT_SIZE(s))

/* A character from standard input, and one to standard output, as
 * fgetc(stdin) and fputc(c, stdout) give them. */
int fgetchar(void);
int fputchar(int c);

/* Remove a file, as the host's unistd.h declares it. */
#ifdef __THROW
int unlink(const char *path) __THROW;
#else
int unlink(const char *path);
#endif

#ifdef __cplusplus
}
#endif

#endif
