// The current drive.
#include <dir.h>

namespace {

constexpr int drive_c = 2;

} // namespace

extern "C" int getdisk(void)
{
    return drive_c;
}
