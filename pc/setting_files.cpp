#include "setting_files.h"
#include "write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

const char *not_a_file(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISBLK(mode))
        return "a block device";
    return nullptr;
}

// O_NONBLOCK lets the open of a named pipe return at once, where it would
// wait for a process at the other end; what was opened is then looked at,
// and a file goes on blocking as files do.
SettingFile open_setting_file(const std::string &path, int flags)
{
    SettingFile file;
    int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        file.error = errno;
    } else if (const char *what = not_a_file(status.st_mode)) {
        file.not_file = what;
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        file.error = errno;
    } else {
        file.fd = fd;
        return file;
    }
    close(fd);
    return file;
}

bool write_setting_file(const std::string &path, std::string_view text, int flags)
{
    SettingFile file = open_setting_file(path, O_WRONLY | O_CREAT | flags);
    if (file.fd < 0)
        return false;
    bool written = write_all(file.fd, text);
    return close(file.fd) == 0 && written;
}

} // namespace pc
