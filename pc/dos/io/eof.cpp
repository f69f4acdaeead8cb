// Whether a file's position is at its end.
#include <io.h>

#include <cerrno>
#include <sys/stat.h>

// Only a regular file has an end that can be looked at without reading.
extern "C" int eof(int handle)
{
    struct stat file;
    if (fstat(handle, &file) != 0)
        return -1;
    if (!S_ISREG(file.st_mode))
        return 0;
    off_t position = lseek(handle, 0, SEEK_CUR);
    if (position < 0)
        return -1;
    return position >= file.st_size ? 1 : 0;
}
