/* mem.h of the DOS run time: the memory calls of string.h, and the PC's C
 * compilers' own setmem and movmem. */
#ifndef KSDOS_MEM_H
#define KSDOS_MEM_H

#include "ksdos_keywords.h"

#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Set length bytes from dest on to value. */
void setmem(void *dest, unsigned length, char value);

/* Copy length bytes from src to dest (note the order), correctly where the
 * two overlap. */
void movmem(const void *src, void *dest, unsigned length);

#ifdef __cplusplus
}
#endif

#endif
