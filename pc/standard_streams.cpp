#include "standard_streams.h"
#include "write_all.h"
#include "start_up.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace pc {

namespace {

bool is_open(int fd)
{
    return fcntl(fd, F_GETFD) >= 0 || errno != EBADF;
}

// SIGPIPE blocked while the machine writes, and one raised by that write
// taken back before the mask is restored: the program's own handling of the
// signal, whatever it is, never sees the machine's writes.
class QuietPipe {
public:
    QuietPipe()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
        pending_before_ = pipe_pending();
    }
    ~QuietPipe()
    {
        if (!pending_before_ && pipe_pending()) {
            timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    QuietPipe(const QuietPipe &) = delete;
    QuietPipe &operator=(const QuietPipe &) = delete;

private:
    static bool pipe_pending()
    {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGPIPE) == 1;
    }

    sigset_t pipe_{}, previous_{};
    bool pending_before_ = false;
};

} // namespace

// Each descriptor is filled in turn from 0 up, so that open, which takes the
// lowest free number, gives each closed one its own.
void open_standard_descriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (is_open(fd))
            continue;
        int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null != fd) {
            if (null >= 0)
                close(null);
            refuse("descriptor " + std::to_string(fd) + " is closed, and /dev/null cannot be opened in its place");
        }
    }
}

bool report(const char *format, ...)
{
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    std::string line = std::string(program_invocation_short_name) + ": " + text + "\n";

    // Straight to the descriptor: the program's stderr stream may be the
    // machine's console (a DOS program's is), which the message is not for.
    QuietPipe quiet;
    return write_all(STDERR_FILENO, line);
}

} // namespace pc
