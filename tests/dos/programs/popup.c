/*
 *  POPUP.C  --  a pop-up window over a full screen, saved and restored
 */
#include <conio.h>
#include <string.h>

char save[20 * 8 * 2];

void popup(int left, int top, char *msg)
{
    int w = strlen(msg) + 4;
    gettext(left, top, left + w - 1, top + 4, save);
    window(left, top, left + w - 1, top + 4);
    textattr(0x1F);
    clrscr();
    gotoxy(3, 3);
    cputs(msg);
    window(1, 1, 80, 25);
}

void main()
{
    struct text_info ti;
    int i;

    textattr(0x07);
    clrscr();
    for (i = 0; i < 24; i++)
        cprintf("line %2d: the quick brown fox jumps over the lazy dog\r\n", i + 1);
    gettextinfo(&ti);
    popup(20, 8, "Hello, world!");
    getch();
    puttext(20, 8, 20 + 16, 12, save);
    gotoxy(ti.curx, ti.cury);
    _setcursortype(_NORMALCURSOR);
}
