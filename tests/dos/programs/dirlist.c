/*
 *  DIRLIST.C  --  a directory listing in the manner of DIR
 *
 *  usage:  dirlist [pattern]
 */
#include <stdio.h>
#include <string.h>
#include <dir.h>
#include <dos.h>

char *attrs(a)
int a;
{
    static char s[6];
    strcpy(s, "-----");
    if (a & FA_RDONLY) s[0] = 'r';
    if (a & FA_HIDDEN) s[1] = 'h';
    if (a & FA_SYSTEM) s[2] = 's';
    if (a & FA_DIREC)  s[3] = 'd';
    if (a & FA_ARCH)   s[4] = 'a';
    return s;
}

void main(argc, argv)
int argc;
char *argv[];
{
    struct ffblk ff;
    char *pattern = argc > 1 ? argv[1] : "*.*";
    int done, files = 0;
    long bytes = 0L;

    printf(" Directory of %c:%s\n\n", 'A' + getdisk(), pattern);
    done = findfirst(pattern, &ff, FA_DIREC);
    while (!done) {
        if (ff.ff_attrib & FA_DIREC)
            printf("%-12s %s   <DIR>   ", ff.ff_name, attrs(ff.ff_attrib));
        else
            printf("%-12s %s %8ld ", ff.ff_name, attrs(ff.ff_attrib), ff.ff_fsize);
        printf("%02d-%02d-%02d  %2d:%02d\n",
               (ff.ff_fdate >> 5) & 0x0F, ff.ff_fdate & 0x1F, ((ff.ff_fdate >> 9) + 80) % 100,
               ff.ff_ftime >> 11, (ff.ff_ftime >> 5) & 0x3F);
        files++;
        bytes += ff.ff_fsize;
        done = findnext(&ff);
    }
    printf("%9d file(s) %8ld bytes\n", files, bytes);
}
