/*
 * Sends standard output into an anonymous memory file while the machine's screen is up, points it
 * back at the terminal, and copies the kept bytes out; every step does nothing when the file could
 * not be made.
 */
#include "terminal/output_capture.h"
#include "write_all.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace pc {

OutputCapture::OutputCapture(int terminal) : terminal_(terminal), file_(memfd_create("ks-pc-output", MFD_CLOEXEC))
{
}

OutputCapture::~OutputCapture()
{
    if (file_ >= 0)
        close(file_);
}

void OutputCapture::capture()
{
    if (file_ < 0)
        return;
    // Flushing first sends bytes already buffered to the old target rather than the new one.
    std::fflush(stdout);
    dup2(file_, STDOUT_FILENO);
}

void OutputCapture::release()
{
    if (file_ < 0)
        return;
    std::fflush(stdout);
    dup2(terminal_, STDOUT_FILENO);
}

void OutputCapture::replay()
{
    // Writes left the offset at the end, so reading starts over from the beginning.
    if (file_ < 0 || lseek(file_, 0, SEEK_SET) != 0)
        return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(file_, buffer, sizeof buffer)) > 0)
        if (!write_all(STDOUT_FILENO, {buffer, static_cast<size_t>(n)}))
            return;
}

} // namespace pc
