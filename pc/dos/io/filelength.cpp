// The length of a file.
#include <io.h>

#include <cerrno>
#include <sys/stat.h>

// A regular file's length is in its status; a block device's is found at
// its end, the position put back as it was.
extern "C" long filelength(int handle)
{
    struct stat file;
    if (fstat(handle, &file) != 0)
        return -1;
    if (S_ISREG(file.st_mode))
        return static_cast<long>(file.st_size);
    off_t position = lseek(handle, 0, SEEK_CUR);
    if (position < 0)
        return -1;
    off_t end = lseek(handle, 0, SEEK_END);
    lseek(handle, position, SEEK_SET);
    return static_cast<long>(end);
}
