// mkdir(path): a directory made as DOS makes one, permissions as the umask
// leaves them.
#include <dir.h>

extern "C" int ksdos_mkdir(const char *path)
{
    return (mkdir)(path, 0777);
}
