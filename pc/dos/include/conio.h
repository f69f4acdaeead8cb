/* conio.h of the DOS run time: the text console, as the PC's C compilers
 * gave it. It builds on the run time's own conio.h (kbhit).
 *
 * Output goes into the machine's video memory at the BIOS cursor, inside
 * the text window, in the text attribute: it shows on every front end.
 * Coordinates count from 1: gotoxy, wherex and wherey within the window,
 * window, gettext, puttext and movetext on the screen. In cputs, cprintf
 * and putch, \n is a line feed only and \r goes back to the window's left
 * edge; text wraps at the window's right edge and scrolls the window up at
 * its bottom (while _wscroll is not 0). */
#ifndef KSDOS_CONIO_H
#define KSDOS_CONIO_H

#include "ksdos_keywords.h"

#include_next <conio.h>

/* The host's libintl.h declares a gettext of its own: it is included
 * first, so that gettext below means conio's wherever libintl.h is
 * included after. */
#include <libintl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The colours, for textcolor, textbackground and textattr. BLINK added to
 * a foreground colour makes it blink (or brightens the background, as the
 * display is set: the BIOS's video function 10h/03h chooses). */
enum COLORS {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
#define BLINK 128

/* The text modes for textmode. The machine shows 80 columns by 25 lines:
 * the 40-column modes run as the 80-column ones of their kind, C4350 (43 or
 * 50 lines) as C80, and KS_PC_TRACE=1 names each such mode once. LASTMODE
 * goes back to the mode before the last textmode. */
enum text_modes { LASTMODE = -1, BW40 = 0, C40, BW80, C80, MONO = 7, C4350 = 64 };

/* The cursor's shapes for _setcursortype. */
#define _NOCURSOR 0
#define _SOLIDCURSOR 1
#define _NORMALCURSOR 2

/* The window, the attributes, the mode, the screen's size and the cursor
 * (within the window). */
struct text_info {
    unsigned char winleft, wintop, winright, winbottom;
    unsigned char attribute, normattr;
    unsigned char currmode;
    unsigned char screenheight, screenwidth;
    unsigned char curx, cury;
};

/* Output went straight to video memory (1) or through the BIOS (0): both
 * write the same cells here. */
extern int directvideo;

/* While not 0, text reaching the bottom of the window scrolls it up. */
extern int _wscroll;

/* The window and the cursor. gotoxy outside the window, and a window
 * outside the screen or with crossed corners, are ignored; window puts
 * the cursor at its top left. */
void clrscr(void);
void clreol(void);
void delline(void);
void insline(void);
void gotoxy(int x, int y);
int wherex(void);
int wherey(void);
void window(int left, int top, int right, int bottom);

/* The attribute conio writes in, and the text mode. textmode sets the
 * mode through the BIOS (clearing the screen), makes the window the whole
 * screen and the attribute light grey on black. */
void textcolor(int newcolor);
void textbackground(int newcolor);
void textattr(int newattr);
void highvideo(void);
void lowvideo(void);
void normvideo(void);
void textmode(int newmode);
void gettextinfo(struct text_info *r);
void _setcursortype(int cur_t);

/* Output at the cursor. putch returns c; cputs the last character
 * written; cprintf the number of characters written. */
int putch(int c);
int cputs(const char *str);
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* Input from the keyboard. getch waits for a key and returns its
 * character without echo: an extended key (a function or cursor key) as 0
 * and, at the next call, its scan code. getche echoes it. ungetch gives
 * one character back to the next getch (and makes kbhit true), returning
 * it, or EOF when one is given back already.
 *
 * cgets reads a line with echo: str[0] holds the most it takes with the
 * Enter (so at most str[0] - 1 characters); it stores the count read in
 * str[1] and the characters from str[2] on, ending in a zero byte, and
 * returns &str[2]. Backspace takes a character back; Enter ends the line.
 *
 * cscanf reads with echo as scanf does, character by character; the
 * character that ends the last field (the Enter) is given back, as with
 * ungetch.
 *
 * getpass writes the prompt and reads up to 8 characters without echo,
 * into a buffer of its own that the next call writes over. It is a macro
 * for ksdos_getpass: the host's unistd.h has a getpass of its own. */
int getch(void);
int getche(void);
int ungetch(int ch);
char *cgets(char *str);
int cscanf(const char *format, ...) __attribute__((format(scanf, 1, 2)));
char *ksdos_getpass(const char *prompt);

/* The screen's cells, a character and an attribute each, row by row,
 * between the program's memory and a rectangle of the screen: 2 bytes a
 * cell. movetext copies a rectangle to another place, which may overlap
 * it. Each returns 1, or 0 when a rectangle is not on the screen. gettext
 * is a macro for ksdos_gettext: the host's libintl.h has a gettext of its
 * own. */
int ksdos_gettext(int left, int top, int right, int bottom, void *destin);
int puttext(int left, int top, int right, int bottom, const void *source);
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);

/* The I/O ports, as dos.h has them too: the speaker (42h, 43h, 61h), the
 * display's status (3DAh, 3BAh) and the CRT controller's cursor (3D4h/3D5h,
 * 3B4h/3B5h); any other reads FFh. inp and outp take a byte (outp gives
 * back the byte written), inpw and outpw a word, low byte at port. */
int inp(unsigned port);
int outp(unsigned port, int value);
unsigned inpw(unsigned port);
unsigned outpw(unsigned port, unsigned value);
unsigned char inportb(unsigned port);
void outportb(unsigned port, unsigned char value);
int inport(unsigned port);
void outport(unsigned port, int value);

#ifdef __cplusplus
}
#endif

#undef gettext
#define gettext(left, top, right, bottom, destin) ksdos_gettext((left), (top), (right), (bottom), (destin))
#undef getpass
#define getpass(prompt) ksdos_getpass(prompt)

#endif
