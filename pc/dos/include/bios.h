/* bios.h of the DOS run time: the BIOS services as the PC's C compilers
 * called them. */
#ifndef KSDOS_BIOS_H
#define KSDOS_BIOS_H

#include "ksdos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The keyboard (interrupt 16h) with the function in cmd: 0 the next key
 * (scan code high, character low), waiting for one; 1 the key that waits,
 * left waiting, or 0 when none does; 2 the shift flags. 10h to 12h are the
 * same for the enhanced keyboard. */
int bioskey(int cmd);

#define _KEYBRD_READ 0x00
#define _KEYBRD_READY 0x01
#define _KEYBRD_SHIFTSTATUS 0x02
#define _NKEYBRD_READ 0x10
#define _NKEYBRD_READY 0x11
#define _NKEYBRD_SHIFTSTATUS 0x12
unsigned _bios_keybrd(unsigned service);

/* The timer's tick count since midnight (interrupt 1Ah), 18.2 a second:
 * cmd 0 reads it, 1 sets it to newtime. */
long biostime(int cmd, long newtime);
#define _TIME_GETCLOCK 0
#define _TIME_SETCLOCK 1
unsigned _bios_timeofday(unsigned service, long *timeval);

/* The equipment word (interrupt 11h) and the KiB of conventional memory
 * (interrupt 12h). */
int biosequip(void);
unsigned _bios_equiplist(void);
int biosmemory(void);
unsigned _bios_memsize(void);

#ifdef __cplusplus
}
#endif

#endif
