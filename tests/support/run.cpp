#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kstest {

namespace {

// The machine's settings that the tests' own environment holds, left in the
// shell that ran them (KS_PC_SCREEN=x ctest), never reach a program under
// test: it gets those the test names. KS_PC itself comes through, which
// CTest sets for the tests that run programs headless.
bool left_out(const std::string &name)
{
    return name.starts_with("KS_PC_");
}

std::vector<std::string> environment_with(const std::map<std::string, std::string> &changes)
{
    std::map<std::string, std::string> vars;
    for (char **e = environ; *e; e++) {
        std::string entry = *e;
        auto eq = entry.find('=');
        if (eq != std::string::npos && !left_out(entry.substr(0, eq)))
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto &[name, value] : changes) {
        if (value.empty())
            vars.erase(name);
        else
            vars[name] = value;
    }
    std::vector<std::string> result;
    for (const auto &[name, value] : vars)
        result.push_back(name + "=" + value);
    return result;
}

std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

using Clock = std::chrono::steady_clock;

// The time from now to the deadline in whole milliseconds, for poll.
int milliseconds_until(Clock::time_point deadline)
{
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// Read the program's two pipes to their ends without letting either fill up,
// and wait for the program to end, until the deadline. A pipe of -1 is not
// read; each is closed at its end and set to -1. False when the deadline
// came first.
bool collect(int (&pipes)[2], int process_fd, Clock::time_point deadline, Outcome &outcome)
{
    pollfd fds[3] = {{pipes[0], POLLIN, 0}, {pipes[1], POLLIN, 0}, {process_fd, POLLIN, 0}};
    std::string *sinks[2] = {&outcome.out, &outcome.err};
    int waiting = (pipes[0] >= 0) + (pipes[1] >= 0) + 1;
    while (waiting > 0) {
        // Checked before each poll too: a program that writes without end
        // always has something to read.
        if (Clock::now() >= deadline)
            return false;
        int ready = poll(fds, 3, milliseconds_until(deadline));
        if (ready < 0 && errno != EINTR)
            throw std::runtime_error("poll");
        for (int i = 0; i < 2 && ready > 0; i++) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = pipes[i] = -1;
                waiting--;
            }
        }
        if (ready > 0 && (fds[2].revents & POLLIN)) {
            fds[2].fd = -1; // ended; the process is waited for by the caller
            waiting--;
        }
    }
    return true;
}

std::string command_line(const std::vector<std::string> &argv)
{
    std::string line;
    for (const std::string &arg : argv)
        line += (line.empty() ? "" : " ") + arg;
    return line;
}

// Fail the test for a program that ran past its time limit, with what it had
// written on its standard error by then.
void report_time_out(const std::vector<std::string> &argv, unsigned seconds, bool ended, const Outcome &outcome)
{
    ADD_FAILURE() << command_line(argv)
                  << (ended ? " ended, but a program it started still held its output after "
                            : " did not end within ")
                  << seconds << " s" << (ended ? "" : " and was killed")
                  << (outcome.err.empty() ? "" : "; its standard error:\n" + outcome.err);
}

} // namespace

Outcome finish(pid_t pid, int out, int err, const std::vector<std::string> &argv, unsigned time_limit)
{
    int pipes[2] = {out, err};
    // Called directly: not every C library declares pidfd_open for C++.
    int process_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process_fd < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw std::runtime_error("pidfd_open");
    }
    Outcome outcome;
    int status = 0;
    if (collect(pipes, process_fd, Clock::now() + std::chrono::seconds(time_limit), outcome)) {
        waitpid(pid, &status, 0);
    } else {
        bool ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        outcome.timed_out = true;
        report_time_out(argv, time_limit, ended, outcome);
        for (int fd : pipes)
            if (fd >= 0)
                close(fd);
    }
    close(process_fd);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

Outcome run(const std::string &path, const std::vector<std::string> &args,
            const std::map<std::string, std::string> &env, const std::string &dir, const RunOptions &options)
{
    std::vector<std::string> argv_strings{path};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<std::string> env_strings = environment_with(env);
    std::vector<char *> argv = pointers(argv_strings);
    std::vector<char *> envp = pointers(env_strings);

    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0)
        throw std::runtime_error("pipe");
    // Closed before the program starts, so that its first write finds no reader.
    if (options.error_unread) {
        close(err_pipe[0]);
        err_pipe[0] = -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        close(out_pipe[0]);
        if (err_pipe[0] >= 0)
            close(err_pipe[0]);
        if (options.error_unread)
            signal(SIGPIPE, SIG_DFL);
        if (options.closed >= 0)
            close(options.closed);
        if (!dir.empty() && chdir(dir.c_str()) != 0)
            _exit(126);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    return finish(pid, out_pipe[0], err_pipe[0], argv_strings, options.time_limit);
}

std::string read_until_quiet(int fd, int quiet_ms)
{
    std::string bytes;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, quiet_ms) <= 0)
            return bytes;
        char buffer[65536];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void clear_machine_settings()
{
    std::vector<std::string> names;
    for (char **e = environ; *e; e++) {
        std::string entry = *e;
        if (std::string name = entry.substr(0, entry.find('=')); left_out(name))
            names.push_back(name);
    }
    for (const std::string &name : names)
        unsetenv(name.c_str());
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kstest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace kstest
