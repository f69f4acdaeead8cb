/* The host's string.h and the names the PC's C compilers added to it. */
#include "ksdos_keywords.h"

#include_next <string.h>

#ifndef KSDOS_STRING_H
#define KSDOS_STRING_H

#ifdef __cplusplus
extern "C" {
#endif

/* Letters A to Z and a to z in s made capital or small, in place; every
 * other byte (the accented letters of code page 437 among them) stays as
 * it is. Each returns s. */
char *strupr(char *s);
char *strlwr(char *s);

/* Compare as strcmp and strncmp do, with capital and small letters A to Z
 * taken as equal. strcmpi and strncmpi are other names of the same. */
int stricmp(const char *s1, const char *s2);
int strcmpi(const char *s1, const char *s2);
int strnicmp(const char *s1, const char *s2, size_t maxlen);
int strncmpi(const char *s1, const char *s2, size_t maxlen);

/* Compare n bytes as memcmp does, letters taken as equal in either case. */
int memicmp(const void *s1, const void *s2, size_t n);

/* Reverse s in place; returns s. */
char *strrev(char *s);

/* Set every byte of s, or the first n of them (stopping at its end), to
 * ch; returns s. */
char *strset(char *s, int ch);
char *strnset(char *s, int ch, size_t n);

#ifdef __cplusplus
}
#endif

/* The far versions of the string and memory calls: every pointer is far
 * here, so they are the calls themselves. */
#define _fmemccpy memccpy
#define _fmemchr memchr
#define _fmemcmp memcmp
#define _fmemcpy memcpy
#define _fmemicmp memicmp
#define _fmemmove memmove
#define _fmemset memset
#define _fstrcat strcat
#define _fstrchr strchr
#define _fstrcmp strcmp
#define _fstrcpy strcpy
#define _fstrcspn strcspn
#define _fstrdup strdup
#define _fstricmp stricmp
#define _fstrlen strlen
#define _fstrlwr strlwr
#define _fstrncat strncat
#define _fstrncmp strncmp
#define _fstrnicmp strnicmp
#define _fstrncpy strncpy
#define _fstrnset strnset
#define _fstrpbrk strpbrk
#define _fstrrchr strrchr
#define _fstrrev strrev
#define _fstrset strset
#define _fstrspn strspn
#define _fstrstr strstr
#define _fstrtok strtok
#define _fstrupr strupr

#endif
