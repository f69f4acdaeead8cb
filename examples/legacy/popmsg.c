/*
 *  POPMSG.C  --  a pop-up message over a filled screen: gettext saves what
 *                lies under it, puttext puts it back
 */
#include <conio.h>
#include <string.h>

char under[40 * 9 * 2];

void fill(void)
{
    int row, col;

    for (row = 1; row <= 25; row++) {
        gotoxy(1, row);
        for (col = 1; col <= 80; col++) {
            textattr((row + col) % 2 ? (CYAN << 4 | BLUE) : (BLUE << 4 | CYAN));
            putch(0xB1);
        }
    }
}

/* A box with a title and a shadow, over what it covers, saved first. */
void popup(int left, int top, int width, char *title, char *text)
{
    int row, col, height = 5;

    gettext(left, top, left + width + 1, top + height, under);
    textattr(DARKGRAY);
    for (row = top + 1; row <= top + height; row++) {
        gotoxy(left + width, row);
        putch(0xDB);
        putch(0xDB);
    }
    gotoxy(left + 2, top + height);
    for (col = 0; col < width - 2; col++)
        putch(0xDB);
    window(left, top, left + width - 1, top + height - 1);
    textattr(LIGHTGRAY << 4 | BLACK);
    clrscr();
    gotoxy((width - strlen(title)) / 2 + 1, 1);
    textattr(LIGHTGRAY << 4 | RED);
    cputs(title);
    gotoxy(3, 3);
    textattr(LIGHTGRAY << 4 | BLACK);
    cputs(text);
    window(1, 1, 80, 25);
}

void popdown(int left, int top, int width)
{
    puttext(left, top, left + width + 1, top + 5, under);
}

int main(void)
{
    _setcursortype(_NOCURSOR);
    fill();
    popup(20, 8, 38, " Notice ", "The disk in drive A: is full.");
    getch();
    popdown(20, 8, 38);
    popup(10, 15, 30, " Done ", "All saved. Goodbye!");
    gotoxy(1, 25);
    _setcursortype(_NORMALCURSOR);
    return 0;
}
