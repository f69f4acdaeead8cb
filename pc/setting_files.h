// The files that the machine's settings name: the screen to start from, the
// screen dump and the tone log. The machine uses files and character devices
// (/dev/null) only: a named pipe, a socket or a block device is refused, so
// that no open waits for the other end of a pipe, nor does the dump land on
// a disk.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace pc {

// What a file of this type is when the machine will not use it ("a named
// pipe", "a socket", "a block device"); nullptr for a regular file, a
// character device or a directory, which the callers refuse in their way.
const char *not_a_file(mode_t mode);

// A file the settings name, opened without waiting and never as the
// controlling terminal. fd is -1 when it could not be opened (error says why)
// or is not a file (not_file says what it is instead).
struct SettingFile {
    int fd = -1;
    int error = 0;
    const char *not_file = nullptr;
};

// Open path with flags: O_RDONLY, or O_WRONLY with O_CREAT and O_TRUNC or
// O_APPEND. The descriptor is close-on-exec and blocks as usual once open.
SettingFile open_setting_file(const std::string &path, int flags);

// Write text as the whole of path (O_TRUNC) or at its end (O_APPEND); false
// when any of it, or the closing, failed.
bool write_setting_file(const std::string &path, std::string_view text, int flags);

} // namespace pc
