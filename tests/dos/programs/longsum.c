/*
 *  LONGSUM.C  --  a long computation that says what it is doing first
 *
 *  It prints a line, then works without reading a key or waiting, until
 *  the file named on its command line exists; then it prints the result.
 */
#include <stdio.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    unsigned long sum = 0, n = 0;

    if (argc < 2)
        return 2;
    printf("Adding up, please wait...\n");
    while (access(argv[1], 0) != 0) {
        sum += ++n;
        if (n % 100000 == 0)
            usleep(1000);
    }
    printf("Finished.\n");
    return sum == 0;
}
