/*
 *  QUIZ.C  --  three questions on the console with printf and scanf
 *
 *  Standard input and output are the console: the answers are typed
 *  with echo, and Backspace mends a slip before Enter.
 */
#include <stdio.h>
#include <string.h>

int main(void)
{
    int year, bits, right = 0;
    char city[40];

    printf("The PC quiz\n===========\n\n");
    printf("1. In which year did the PC come out? ");
    scanf("%d", &year);
    if (year == 1981) {
        printf("   Right!\n");
        right++;
    } else
        printf("   No, 1981.\n");
    printf("2. How many bits has the 8088's data bus? ");
    scanf("%d", &bits);
    if (bits == 8) {
        printf("   Right!\n");
        right++;
    } else
        printf("   No, 8.\n");
    printf("3. Which city is Boca Raton near, Miami or Tampa? ");
    scanf("%39s", city);
    if (strcmp(city, "Miami") == 0) {
        printf("   Right!\n");
        right++;
    } else
        printf("   No, Miami.\n");
    printf("\nYou scored %d out of 3.\n", right);
    return right == 3 ? 0 : 1;
}
