// The first file that a path with wildcards names.
#include "dir/find.h"

#include <dir.h>

extern "C" int findfirst(const char *pathname, struct ffblk *ffblk, int attrib)
{
    return ksdos::find_first(pathname, ffblk, attrib);
}
