// Starting another program and waiting for it.
#include "machine.h"

#include <process.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

std::vector<char *> argument_list(const char *arg0, va_list rest)
{
    std::vector<char *> argv{const_cast<char *>(arg0)};
    while (const char *arg = va_arg(rest, const char *))
            argv.push_back(const_cast<char *>(arg));
    argv.push_back(nullptr);
    return argv;
}

// The exit status of a program that ended; a program killed by a signal
// reports 128 plus the signal's number, as the shell does.
int exit_status(int wait_status)
{
    if (WIFEXITED(wait_status))
        return WEXITSTATUS(wait_status);
    return 128 + WTERMSIG(wait_status);
}

int wait_for(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return exit_status(status);
}

} // namespace

// posix_spawn, not posix_spawnp: the file is run under exactly the name given,
// relative to the current directory, and a file that is no program is refused
// rather than handed to a shell.
extern "C" int spawnl(int mode, const char *path, const char *arg0, ...)
{
    if (mode != P_WAIT || path == nullptr || arg0 == nullptr) {
        errno = EINVAL;
        return -1;
    }
    va_list rest;
    va_start(rest, arg0);
    std::vector<char *> argv = argument_list(arg0, rest);
    va_end(rest);

    pc::Machine &machine = pc::machine();
    std::fflush(nullptr);
    machine.front_end().suspend();
    pid_t pid;
    int error = posix_spawn(&pid, path, nullptr, nullptr, argv.data(), environ);
    int status = error == 0 ? wait_for(pid) : -1;
    machine.front_end().resume();
    if (error != 0)
        errno = error;
    return status;
}
