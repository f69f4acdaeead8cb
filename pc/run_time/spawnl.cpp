// Start another program and wait for it.
#include "machine.h"

#include <process.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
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

// The current environment, with KS_PC_MACHINE naming this program's machine
// instead of any it came with.
std::vector<char *> environment_for_child(std::string &machine_variable)
{
    std::vector<char *> env;
    for (char **entry = environ; *entry; entry++)
        if (std::strncmp(*entry, "KS_PC_MACHINE=", 14) != 0)
            env.push_back(*entry);
    env.push_back(machine_variable.data());
    env.push_back(nullptr);
    return env;
}

// A descriptor that becomes readable when the program ends; -1 where the
// system has none to give.
int ending_of(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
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
    pc::MachineHandle handle = machine.handle();
    std::string machine_variable = pc::machine_handle_variable(handle);
    std::vector<char *> env = environment_for_child(machine_variable);
    // The memory file is close-on-exec; duplicating it onto itself clears
    // that for the child alone.
    posix_spawn_file_actions_t hand_on;
    posix_spawn_file_actions_init(&hand_on);
    posix_spawn_file_actions_adddup2(&hand_on, handle.fd, handle.fd);

    std::fflush(nullptr);
    // The recording has the screen the program started from before the
    // program's own.
    machine.record_screen();
    machine.recorder.flush();
    machine.front_end().suspend();
    machine.input.forget_reader();
    pid_t pid;
    int error = posix_spawn(&pid, path, &hand_on, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&hand_on);
    if (int ending = error == 0 ? ending_of(pid) : -1; ending >= 0) {
        machine.front_end().serve_child(machine, ending);
        close(ending);
    }
    int status = error == 0 ? wait_for(pid) : -1;
    // The program may have changed anything in the machine, through its own
    // view of the memory.
    machine.note_change();
    machine.front_end().resume();
    if (error != 0)
        errno = error;
    else
        machine.follow_run_end();
    return status;
}
