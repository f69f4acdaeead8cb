/*
 *  SNAKE.C  --  the snake game, conio and the BIOS tick count
 */
#include <conio.h>
#include <dos.h>
#include <stdlib.h>

#define LEFT  75
#define RIGHT 77
#define UP    72
#define DOWN  80
#define ESC   27

int x[100], y[100], len = 4, dx = 1, dy = 0;
long far *ticks = (long far *) MK_FP(0x40, 0x6C);

void wait_tick()
{
    long now = *ticks;
    while (*ticks == now && !kbhit())
        ;
}

void main()
{
    int i, key, fx, fy, over = 0;

    clrscr();
    textcolor(YELLOW);
    randomize();
    for (i = 0; i < len; i++) { x[i] = 40 - i; y[i] = 12; }
    fx = random(78) + 2; fy = random(22) + 2;
    while (!over) {
        gotoxy(fx, fy); textcolor(LIGHTRED); putch('*');
        if (kbhit()) {
            key = getch();
            if (key == 0) key = getch();
            switch (key) {
            case LEFT:  dx = -1; dy = 0; break;
            case RIGHT: dx = 1;  dy = 0; break;
            case UP:    dx = 0;  dy = -1; break;
            case DOWN:  dx = 0;  dy = 1; break;
            case ESC:   over = 1; break;
            }
        }
        gotoxy(x[len - 1], y[len - 1]); putch(' ');
        for (i = len - 1; i > 0; i--) { x[i] = x[i - 1]; y[i] = y[i - 1]; }
        x[0] += dx; y[0] += dy;
        if (x[0] < 1 || x[0] > 80 || y[0] < 1 || y[0] > 25) over = 1;
        if (x[0] == fx && y[0] == fy && len < 99) { len++; fx = random(78) + 2; fy = random(22) + 2; }
        textcolor(LIGHTGREEN);
        gotoxy(x[0], y[0]); putch('O');
        wait_tick();
    }
    gotoxy(30, 12); textattr(0x4F); cprintf(" GAME OVER: %d ", len);
    getch();
}
