// Choose the current drive: C:, the host's file system, is the only one, so
// the choice changes nothing.
#include <dir.h>

namespace {

// Drives A: to C:, as a PC with two floppy drives and a hard disk counts them.
constexpr int drives = 3;

} // namespace

extern "C" int setdisk(int)
{
    return drives;
}
