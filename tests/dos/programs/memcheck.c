/*
 *  MEMCHECK.C  --  far heap and memory block test, small or large model
 */
#include <stdio.h>
#include <alloc.h>
#include <mem.h>

#define BLOCKS 4
#define BLKSIZE 8000U

char far *blocks[BLOCKS];
int huge *table;

int check(char far *p, unsigned n, char value)
{
    unsigned i;
    for (i = 0; i < n; i++)
        if (p[i] != value)
            return 0;
    return 1;
}

int main(void)
{
    int i, good = 0;
    unsigned long before = farcoreleft();
    char buf[16];

    for (i = 0; i < BLOCKS; i++) {
        blocks[i] = (char far *) farmalloc(BLKSIZE);
        if (blocks[i] == NULL) {
            printf("out of memory at block %d\n", i);
            return 1;
        }
        setmem(blocks[i], BLKSIZE, (char) ('A' + i));
    }
    printf("taken: %s\n", farcoreleft() <= before - BLOCKS * (unsigned long) BLKSIZE ? "yes" : "no");
    movmem(blocks[0], blocks[1], BLKSIZE / 2);
    for (i = 0; i < BLOCKS; i++)
        good += check(blocks[i], BLKSIZE / 2, (char) (i == 1 ? 'A' : 'A' + i));
    table = (int huge *) farcalloc(1000UL, sizeof(int));
    printf("blocks right: %d of %d, table %s\n", good, BLOCKS, table && table[999] == 0 ? "clear" : "dirty");
    movmem("overlap!", buf, 9);
    movmem(buf, buf + 2, 9);
    printf("%s\n", buf + 2);
    farfree(table);
    for (i = 0; i < BLOCKS; i++)
        farfree(blocks[i]);
    printf("all back: %s, near heap %s\n", farcoreleft() == before ? "yes" : "no", coreleft() > 1024 ? "ok" : "low");
    return 0;
}
