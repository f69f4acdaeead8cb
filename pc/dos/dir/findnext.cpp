// The next file of a search.
#include "dir/find.h"

#include <dir.h>

extern "C" int findnext(struct ffblk *ffblk)
{
    return ksdos::find_next(ffblk);
}
