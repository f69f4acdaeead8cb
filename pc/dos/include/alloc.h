/* alloc.h of the DOS run time: the heap, near and far. Every pointer is far
 * here and there is one heap: the far calls take the host's heap, and what
 * is left is counted from a PC's memory. */
#ifndef KSDOS_ALLOC_H
#define KSDOS_ALLOC_H

#include "ksdos_keywords.h"

#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Memory left for the program's far blocks: a PC with 640 KiB had about
 * 512 KiB (524288 bytes) left for a program's data, less what the blocks
 * that farmalloc, farcalloc and farrealloc gave and farfree has not yet
 * taken back hold, and never less than 0. The host's heap itself is never
 * that small: a program that asks for more gets it, as long as the host
 * has it. */
unsigned long farcoreleft(void);

/* Memory left in a small-model program's heap: what farcoreleft says, at
 * most 65535, the most a 16-bit count can say. */
unsigned coreleft(void);

/* The host's malloc, calloc, realloc and free, counted for farcoreleft.
 * A request of no bytes gives a null pointer, as it did on the PC, and so
 * does one whose size does not fit; farrealloc of a null pointer is
 * farmalloc, and to no bytes frees the block. */
void *farmalloc(unsigned long nbytes);
void *farcalloc(unsigned long nunits, unsigned long unitsz);
void *farrealloc(void *block, unsigned long nbytes);
void farfree(void *block);

#ifdef __cplusplus
}
#endif

#endif
