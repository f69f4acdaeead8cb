// Running a program under test: its environment, exit status and output.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kstest {

struct Outcome {
    int status = -1;        // exit status, or 128 + signal
    std::string out;        // standard output
    std::string err;        // standard error
    bool timed_out = false; // killed for running past its time limit
};

// Long enough for a loaded machine and a sanitizer build, and shorter than
// the test's own CTest timeout, so that a failure naming the program comes
// before CTest ends the whole test.
constexpr unsigned default_time_limit = 60;

// What a run may change about the program's start.
struct RunOptions {
    int closed = -1;           // a standard descriptor it starts with closed, or -1 for none
    bool error_unread = false; // standard error a pipe that nobody reads, SIGPIPE at its default
    unsigned time_limit = default_time_limit; // seconds it may run
};

// Run path with arguments in directory dir (empty: the current one), with the
// current environment less its KS_PC_* settings (KS_PC stays) plus env (an
// empty value removes the variable), standard
// input from /dev/null. Waits for it to end; one that runs past its time limit
// is killed (status 128 + SIGKILL) and fails the test with a message that
// names it.
Outcome run(const std::string &path, const std::vector<std::string> &args = {},
            const std::map<std::string, std::string> &env = {}, const std::string &dir = "",
            const RunOptions &options = {});

// Take the output and exit status of a program started by other means, as
// run() does: out and err are the reading ends of the pipes of its standard
// output and error (-1 for one not taken), closed here. argv names it in the
// failure of one that runs past time_limit seconds.
Outcome finish(pid_t pid, int out, int err, const std::vector<std::string> &argv,
               unsigned time_limit = default_time_limit);

// Unset the machine's settings (KS_PC_* but KS_PC) that this process's
// environment holds, for a test whose programs inherit it (through spawnl).
void clear_machine_settings();

// The whole contents of a file, or "" when it cannot be read.
std::string read_file(const std::string &path);

// The lines of text, without their line feeds; a last line without one counts.
std::vector<std::string> lines_of(const std::string &text);

// Everything read from fd (a terminal's side, say) until it has been quiet
// for quiet_ms, or closed.
std::string read_until_quiet(int fd, int quiet_ms);

// A fresh directory under the system's temporary directory, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace kstest
