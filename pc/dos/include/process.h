/* process.h of the DOS run time: starting programs. It builds on the run
 * time's own process.h (spawnl and P_WAIT). */
#ifndef KSDOS_PROCESS_H
#define KSDOS_PROCESS_H

#include "ksdos_keywords.h"

#include_next <process.h>

/* To come: the rest of the process calls that DOS programs use. */

#endif
