/* dos.h of the DOS run time: the machine's registers, interrupts, memory
 * and time, as the PC's C compilers gave them. It builds on the run time's
 * own dos.h (union REGS, int86, peek, poke, sound, nosound, delay). */
#ifndef KSDOS_DOS_H
#define KSDOS_DOS_H

#include "ksdos_keywords.h"

#include_next <dos.h>

/* To come: struct SREGS, int86x, intdos, intdosx, segread, geninterrupt and
 * the pseudo-registers; far pointers (MK_FP, FP_SEG, FP_OFF); peekb, pokeb;
 * gettime, getdate and their records; disable, enable; getvect, setvect;
 * the ports (inp, outp, inportb, outportb, inport, outport). */

#endif
