/*
 *  LEFTOVER.C  --  a table printed, and the program ends
 */
#include <stdio.h>
#include <conio.h>

int main(void)
{
    int i;

    printf("\033[2J\033[1;36mSquares\033[0m\n");
    for (i = 1; i <= 3; i++)
        printf("%d x %d = %d\n", i, i, i * i);
    textattr(0x4E);
    cputs(" done ");
    return 0;
}
