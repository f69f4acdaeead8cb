// Cut or lengthen a file to a size.
#include <io.h>

extern "C" int chsize(int handle, long size)
{
    return ftruncate(handle, size);
}
