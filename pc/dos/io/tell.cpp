// A file's position.
#include <io.h>

extern "C" long tell(int handle)
{
    return static_cast<long>(lseek(handle, 0, SEEK_CUR));
}
