// A stand-in for a program that another starts: it appends its arguments,
// one per line and argument zero first, and a line "--" to the file named by
// KS_RECORD, then ends with the status in KS_RECORD_STATUS (0 without it), or
// by the signal numbered in KS_RECORD_SIGNAL.
#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const char *path = std::getenv("KS_RECORD");
    if (path) {
        std::FILE *out = std::fopen(path, "a");
        if (!out)
            return 99;
        for (int i = 0; i < argc; i++)
            std::fprintf(out, "%s\n", argv[i]);
        std::fprintf(out, "--\n");
        std::fclose(out);
    }
    if (const char *signal = std::getenv("KS_RECORD_SIGNAL"))
        std::raise(std::atoi(signal));
    const char *status = std::getenv("KS_RECORD_STATUS");
    return status ? std::atoi(status) : 0;
}
