/*
 *  BIOSMENU.C  --  a menu read with bioskey: the arrow keys move the bar,
 *                  Enter chooses, Esc leaves
 */
#include <bios.h>
#include <dos.h>

#define ITEMS 5
#define UP    0x48
#define DOWN  0x50
#define ENTER 0x1C
#define ESC   0x01

char *items[ITEMS] = { "New game", "Load game", "Options", "High scores", "Quit" };

void show(int row, int col, const char *s, int width, int attr)
{
    int i;
    for (i = 0; i < width; i++) {
        /* Each cell is two bytes at (row*80+col)*2, the character and then its attribute. Row 8,
           column 32 is at byte 1344. Once s runs out, the rest of width is filled with spaces. */
        pokeb(0xB800, (row * 80 + col + i) * 2, *s ? *s++ : ' ');
        pokeb(0xB800, (row * 80 + col + i) * 2 + 1, attr);
    }
}

void draw(int current)
{
    int i;
    for (i = 0; i < ITEMS; i++)
        show(8 + i, 32, items[i], 16, i == current ? 0x70 : 0x17);
}

int main(void)
{
    int current = 0, key, scan, row;

    for (row = 6; row < 15; row++)
        show(row, 30, "", 20, 0x17);
    show(6, 34, "MAIN MENU", 9, 0x1E);
    for (;;) {
        draw(current);
        key = bioskey(0);
        /* The high byte is the scan code, which UP, DOWN, ENTER and ESC are compared against. */
        scan = key >> 8;
        /* Up from the first item wraps to the last, and down from the last wraps to the first. */
        if (scan == UP)
            current = current == 0 ? ITEMS - 1 : current - 1;
        else if (scan == DOWN)
            current = current == ITEMS - 1 ? 0 : current + 1;
        else if (scan == ENTER || scan == ESC)
            break;
    }
    show(20, 30, scan == ESC ? "Left with Esc" : "You chose:", 20, 0x0F);
    if (scan == ENTER)
        show(21, 30, items[current], 20, 0x0E);
    /* The exit status is the index the bar was on, even when the menu was left with Esc. */
    return current;
}
