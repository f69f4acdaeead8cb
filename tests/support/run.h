// Running a program under test: its environment, exit status and output.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kstest {

struct Outcome {
    int status = -1;      // exit status, or 128 + signal
    std::string out;      // standard output
    std::string err;      // standard error
};

// What a run may change about the program's start.
struct RunOptions {
    int closed = -1;           // a standard descriptor it starts with closed, or -1 for none
    bool error_unread = false; // standard error a pipe that nobody reads, SIGPIPE at its default
    unsigned time_limit = 0;   // seconds before SIGALRM ends it (status 142); 0 for no limit
};

// Run path with arguments in directory dir (empty: the current one), with the
// current environment plus env (an empty value removes the variable), standard
// input from /dev/null. Waits for it to end.
Outcome run(const std::string &path, const std::vector<std::string> &args = {},
            const std::map<std::string, std::string> &env = {}, const std::string &dir = "",
            const RunOptions &options = {});

// The whole contents of a file, or "" when it cannot be read.
std::string read_file(const std::string &path);

// The lines of text, without their line feeds; a last line without one counts.
std::vector<std::string> lines_of(const std::string &text);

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
