/*
 *  TYPEIN.C  --  standard input and output are the console
 */
#include <stdio.h>
#include <conio.h>

main()
{
    char line[40];

    gotoxy(5, 3);
    printf("Type a word: ");
    if (gets(line) == NULL)
        printf("You typed nothing\n");
    else
        printf("You typed \033[1;33m[%s]\033[0m\n", line);
    fprintf(stderr, "a note on stderr\n");
    puts("bye");
    return 3;
}
