// Set a file's mode, text or binary.
#include <io.h>

#include <cerrno>

// The two modes are one here (see io.h): the call checks its arguments and
// changes nothing.
extern "C" int setmode(int handle, int amode)
{
    if (fcntl(handle, F_GETFD) < 0)
        return -1;
    if (amode != O_TEXT && amode != O_BINARY) {
        errno = EINVAL;
        return -1;
    }
    return O_TEXT;
}
