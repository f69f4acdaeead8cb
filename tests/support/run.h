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

// Run path with arguments in directory dir (empty: the current one), with the
// current environment plus env (an empty value removes the variable), standard
// input from /dev/null. Waits for it to end.
Outcome run(const std::string &path, const std::vector<std::string> &args = {},
            const std::map<std::string, std::string> &env = {}, const std::string &dir = "");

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
