/* dir.h of the DOS run time: directories, drives and the search for files.
 * The host's directory calls (chdir, getcwd, rmdir) come with unistd.h. */
#ifndef KSDOS_DIR_H
#define KSDOS_DIR_H

#include "ksdos_keywords.h"

#include <sys/stat.h>
#include <unistd.h>

/* The longest path and parts of a path that DOS names. Paths of the host
 * can be longer: getcwd(buffer, MAXPATH) then fails rather than overrun. */
#define MAXPATH 80
#define MAXDRIVE 3
#define MAXDIR 66
#define MAXFILE 9
#define MAXEXT 5

/* The attributes of a file in a directory, and of a search. */
#define FA_NORMAL 0x00
#define FA_RDONLY 0x01
#define FA_HIDDEN 0x02
#define FA_SYSTEM 0x04
#define FA_LABEL 0x08
#define FA_DIREC 0x10
#define FA_ARCH 0x20

/* One file that findfirst or findnext found. ff_reserved holds where the
 * search stands, so a block can be copied and searched on from the copy.
 * ff_ftime holds the hour, minute and second / 2 of the last change in
 * bits 15-11, 10-5 and 4-0; ff_fdate the year - 1980, month and day in
 * bits 15-9, 8-5 and 4-0, in local time. */
struct ffblk {
    char ff_reserved[21];
    char ff_attrib;
    unsigned ff_ftime;
    unsigned ff_fdate;
    long ff_fsize;
    char ff_name[13];
};

#ifdef __cplusplus
extern "C" {
#endif

/* Find the first file that pathname names: a directory, '/' or '\\'
 * between its parts and an optional drive C:, then a name in which '?'
 * stands for any character and '*' for the rest of the name or of the
 * extension. Names are compared as DOS compares them: as a name of up to
 * 8 characters and an extension of up to 3, capital and small letters
 * alike, so "*.*" finds every file, "*.C" finds "game.c" and "*" only
 * names without an extension. A file whose name is no such name (longer,
 * with two dots, or starting with one, as the host's hidden files do) is
 * never found. Plain files are always found; directories only when attrib
 * has FA_DIREC (the directory's own "." and ".." among them). A file the
 * owner may not write has FA_RDONLY, every plain file FA_ARCH. Files are
 * found in the order of their names' bytes. ff_name is the name as the
 * host spells it. Returns 0, or -1 with errno ENOENT when nothing is found
 * (or the drive is not C:). */
int findfirst(const char *pathname, struct ffblk *ffblk, int attrib);

/* The next file of the search that ffblk holds: 0, or -1 with errno ENOENT
 * when there is none. */
int findnext(struct ffblk *ffblk);

/* The current drive: 2, drive C:, the host's file system; it is the only
 * drive. */
int getdisk(void);

/* Make drive the current one (only 2, C:, can be); returns the number of
 * drives, 3 (A: to C:). */
int setdisk(int drive);

/* mkdir(path) makes a directory as DOS does, with the permissions the
 * umask leaves. The host's mkdir(path, mode) still works. */
int ksdos_mkdir(const char *path);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
inline int mkdir(const char *path)
{
    return ksdos_mkdir(path);
}
#else
#define KSDOS_MKDIR_PICK(path, mode, chosen, ...) chosen
#define mkdir(...) KSDOS_MKDIR_PICK(__VA_ARGS__, mkdir, ksdos_mkdir, )(__VA_ARGS__)
#endif

#endif
