/* io.h of the DOS run time: descriptor-level files. The host's own calls
 * (open, read, write, close, lseek, access, dup, isatty...) come with
 * fcntl.h and unistd.h; this adds the PC's C compilers' own. */
#ifndef KSDOS_IO_H
#define KSDOS_IO_H

#include "ksdos_keywords.h"

#include <fcntl.h>
#include <unistd.h>

/* Text and binary files are the same here: no carriage returns are added or
 * taken away, and no Ctrl-Z ends a file. So both modes are 0, which open()
 * takes as no flag at all. */
#ifndef O_TEXT
#define O_TEXT 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the file's position is at or past its end, 0 when it is not (and
 * always for a pipe or a device, which has no end to look at), -1 with
 * errno EBADF for a descriptor that is not open. */
int eof(int handle);

/* The length of the file in bytes; -1 with errno set for a descriptor that
 * is not open or a file that has no length (a pipe). */
long filelength(int handle);

/* Set the file's mode to O_TEXT or O_BINARY; returns the mode it had, or -1
 * with errno EBADF for a descriptor that is not open, EINVAL for a mode
 * that is neither. */
int setmode(int handle, int amode);

/* The file's position: lseek(handle, 0, SEEK_CUR). */
long tell(int handle);

/* Cut the file to size bytes, or lengthen it with zero bytes; 0, or -1
 * with errno set. */
int chsize(int handle, long size);

#ifdef __cplusplus
}
#endif

#endif
