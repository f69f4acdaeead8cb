/*
 *  WORDSORT.C  --  sort a list of words, case ignored, and count letters
 *
 *  Compile:  tcc wordsort.c
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAXWORDS 16

char *words[MAXWORDS] = {
    "Zebra", "apple", "Mango", "banana", "cherry", "Apricot", "kiwi", "LIME"
};
int nwords = 8;

int compare(a, b)
char **a, **b;
{
    /* Case is ignored, so apple sorts before Apricot (p before r) and LIME after kiwi; qsort
       passes pointers to the array's elements, hence the single dereference to reach each string. */
    return stricmp(*a, *b);
}

void main()
{
    int i, longest = 0, shortest = 99;
    char up[20], rev[20], num[12];

    qsort(words, nwords, sizeof(char *), compare);
    for (i = 0; i < nwords; i++) {
        strcpy(up, words[i]);
        strcpy(rev, words[i]);
        longest = max(longest, strlen(up));
        shortest = min(shortest, strlen(up));
        printf("%2d %-8s %s\n", i + 1, strupr(up), strlwr(strrev(rev)));
    }
    printf("longest %s, ", itoa(longest, num, 10));
    /* The shortest words, kiwi and LIME, have 4 letters, which base 2 prints as 100. */
    printf("shortest %s, ", itoa(shortest, num, 2));
    printf("in hex %s\n", itoa(-shortest, num, 16));
    exit(0);
}
