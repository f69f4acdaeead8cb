/*
 *  ANSIMENU.C  --  a colour menu drawn with ANSI.SYS escape sequences
 *
 *  Needs DEVICE=ANSI.SYS in CONFIG.SYS. The choice is read as a line, and
 *  the chosen item is shown in reverse.
 */
#include <stdio.h>

#define ESC "\033"

char *items[] = { "Start the game", "Load a saved game", "Hall of fame", "Quit to DOS" };

void at(int row, int col)
{
    /* The ANSI cursor-position sequence takes the row first, then the column, both counted from 1. */
    printf(ESC "[%d;%dH", row, col);
}

void box(int top, int left, int width, int height)
{
    int r, c;

    /* These attributes are set once before the loop, so every cell of the box, frame and inside
       spaces alike, is drawn in them. */
    printf(ESC "[1;37;44m");
    for (r = 0; r < height; r++) {
        at(top + r, left);
        for (c = 0; c < width; c++) {
            /* The top and bottom rows get corner characters at their ends; the middle rows get a
               side character at each end and spaces between. */
            if (r == 0)
                putchar(c == 0 ? 0xC9 : c == width - 1 ? 0xBB : 0xCD);
            else if (r == height - 1)
                putchar(c == 0 ? 0xC8 : c == width - 1 ? 0xBC : 0xCD);
            else
                putchar(c == 0 || c == width - 1 ? 0xBA : ' ');
        }
    }
}

void item(int n, int chosen)
{
    at(8 + n, 27);
    if (chosen)
        printf(ESC "[0;7m");
    else
        printf(ESC "[1;33;44m");
    /* Item n goes on row 8 + n, so rows 8 to 11 fall inside the box's rows 5 to 14. It prints n +
       1 to match the 1-4 the prompt asks for. */
    printf(" %d  " ESC "[%sm%-20s ", n + 1, chosen ? "0;7" : "0;37;44", items[n]);
}

int main(void)
{
    int i, choice = 0;

    printf(ESC "[0m" ESC "[2J");
    box(5, 24, 32, 10);
    at(6, 32);
    printf(ESC "[1;36;44mM A I N   M E N U");
    for (i = 0; i < 4; i++)
        item(i, 0);
    at(17, 24);
    printf(ESC "[0;32mYour choice (1-4): " ESC "[1m");
    /* If no number is read, choice keeps its starting 0 and goes to the else branch. */
    scanf("%d", &choice);
    if (choice >= 1 && choice <= 4) {
        item(choice - 1, 1);
        at(19, 24);
        printf(ESC "[0mYou chose " ESC "[1;35m%s" ESC "[0m.\n", items[choice - 1]);
    } else {
        at(19, 24);
        printf(ESC "[0;5;31mNo such item." ESC "[0m\n");
    }
    return 0;
}
