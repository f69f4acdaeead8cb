/* bios.h of the DOS run time: the BIOS services as the PC's C compilers
 * called them. */
#ifndef KSDOS_BIOS_H
#define KSDOS_BIOS_H

#include "ksdos_keywords.h"

/* To come: bioskey, _bios_keybrd, biostime, biosequip, biosmemory. */

#endif
