/*
 *  WORM.C  --  a worm that eats stars, in colour: conio's gotoxy, putch
 *              and kbhit, one step each tenth of a second
 *
 *  The arrow keys turn the worm, Esc gives up. Each star is worth ten;
 *  the game is over when the worm runs into the wall or itself.
 */
#include <conio.h>
#include <dos.h>

/* Scan codes of the arrow keys, which getch returns as a second code after a 0. */
#define UP     72
#define DOWN   80
#define LEFT   75
#define RIGHT  77
#define ESC    27
#define MAXLEN 100
#define STARS  4

/* Segment positions, head at index 0 and tail at len - 1; with four stars len grows from 5 to at
   most 9. */
int wx[MAXLEN], wy[MAXLEN];
int len = 5, dx = 1, dy = 0, score = 0, star = 0;
/* Stars are eaten in this order; star indexes the one on screen and equals STARS once all are
   eaten. */
int stars[STARS][2] = { { 20, 11 }, { 35, 11 }, { 50, 11 }, { 70, 20 } };

void wall(void)
{
    int i;

    /* The frame sits on rows 2 and 24 and columns 1 and 80, the very cells crashed treats as the
       wall. */
    textattr(BLUE << 4 | LIGHTCYAN);
    for (i = 1; i <= 80; i++) {
        gotoxy(i, 2);
        putch(0xCD);
        gotoxy(i, 24);
        putch(0xCD);
    }
    for (i = 3; i <= 23; i++) {
        gotoxy(1, i);
        putch(0xBA);
        gotoxy(80, i);
        putch(0xBA);
    }
    gotoxy(1, 2);  putch(0xC9);
    gotoxy(80, 2); putch(0xBB);
    gotoxy(1, 24); putch(0xC8);
    gotoxy(80, 24); putch(0xBC);
}

void show_score(void)
{
    gotoxy(3, 1);
    textattr(LIGHTGRAY);
    cputs("WORM");
    gotoxy(64, 1);
    textcolor(WHITE);
    cprintf("Score: %4d", score);
}

void show_star(void)
{
    gotoxy(stars[star][0], stars[star][1]);
    textcolor(YELLOW);
    putch('*');
}

void turn(int key)
{
    switch (key) {
    /* A turn is taken only across the current direction, so the worm can never reverse into its
       own neck. */
    case UP:    if (dy == 0) { dx = 0; dy = -1; } break;
    case DOWN:  if (dy == 0) { dx = 0; dy = 1; } break;
    case LEFT:  if (dx == 0) { dx = -1; dy = 0; } break;
    case RIGHT: if (dx == 0) { dx = 1; dy = 0; } break;
    }
}

int crashed(void)
{
    int i;

    if (wx[0] <= 1 || wx[0] >= 80 || wy[0] <= 2 || wy[0] >= 24)
        return 1;
    /* Starting at 1 skips the head itself. */
    for (i = 1; i < len; i++)
        if (wx[i] == wx[0] && wy[i] == wy[0])
            return 1;
    return 0;
}

int main(void)
{
    int i, key, over = 0;

    textmode(C80);
    _setcursortype(_NOCURSOR);
    clrscr();
    wall();
    show_score();
    textcolor(GREEN);
    for (i = 0; i < len; i++) {
        wx[i] = 10 - i;
        wy[i] = 12;
        gotoxy(wx[i], wy[i]);
        putch('o');
    }
    show_star();
    while (!over) {
        if (kbhit()) {
            key = getch();
            /* Extended keys arrive as 0 followed by the scan code. */
            if (key == 0)
                turn(getch());
            else if (key == ESC)
                break;
        }
        /* Erase the tail before the shift; each segment then takes the place of the one ahead of
           it. */
        gotoxy(wx[len - 1], wy[len - 1]);
        putch(' ');
        for (i = len - 1; i > 0; i--) {
            wx[i] = wx[i - 1];
            wy[i] = wy[i - 1];
        }
        wx[0] += dx;
        wy[0] += dy;
        over = crashed();
        /* The star < STARS test keeps stars[star] in bounds after the last star is eaten. */
        if (!over && star < STARS && wx[0] == stars[star][0] && wy[0] == stars[star][1]) {
            score += 10;
            /* The added segment starts on the last one's cell, so the tail stays put for one step
               and the worm grows by one. */
            wx[len] = wx[len - 1];
            wy[len] = wy[len - 1];
            len++;
            show_score();
            if (++star < STARS)
                show_star();
        }
        textcolor(GREEN);
        /* Only the old head's cell changes from head to body; the other body cells still show 'o'. */
        gotoxy(wx[1], wy[1]);
        putch('o');
        /* On a crash the head is not drawn, so the wall or body character stays there. */
        if (!over) {
            textcolor(LIGHTGREEN);
            gotoxy(wx[0], wy[0]);
            putch(1);
        }
        delay(100);
    }
    /* A 22-by-5 box for the result; clrscr fills it with the red background before the text. */
    window(30, 10, 51, 14);
    textattr(RED << 4 | YELLOW);
    clrscr();
    gotoxy(7, 2);
    cputs("GAME  OVER");
    gotoxy(6, 4);
    cprintf("%d stars eaten", star);
    window(1, 1, 80, 25);
    textattr(LIGHTGRAY);
    gotoxy(1, 25);
    _setcursortype(_NORMALCURSOR);
    return 0;
}
