/* conio.h of the DOS run time: the text console, as the PC's C compilers
 * gave it. It builds on the run time's own conio.h (kbhit). */
#ifndef KSDOS_CONIO_H
#define KSDOS_CONIO_H

#include "ksdos_keywords.h"

#include_next <conio.h>

/* To come: the text window and cursor (clrscr, gotoxy, window, ...), the
 * colours and modes, cprintf, cputs, cgets, cscanf, putch, getch, getche,
 * ungetch, gettext, puttext, movetext, getpass, struct text_info, and
 * directvideo. */

#endif
