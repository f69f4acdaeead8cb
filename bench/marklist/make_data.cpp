// marklist_make_data: write a file to time marklist on.
//
//   marklist_make_data KIND MIB FILE     KIND: mixed, zeros, text, dense or random

#include "bench_data.h"

#include <cstdio>
#include <cstdlib>

// Writes a benchmark file of the named kind, MIB mebibytes long, by asking one bench_maker for
// stretch after stretch and writing each in turn, so that only one stretch is held in memory. The
// last stretch is cut so the file comes out exactly MIB × 1 MiB. Bad usage returns 2, and a failed
// open or close returns 1.
int main(int argc, char **argv)
{
    bench_kind kind;
    if (argc != 4 || !bench_kind_named(argv[1], &kind)) {
        std::fputs("usage: marklist_make_data mixed|zeros|text|dense|random MIB FILE\n", stderr);
        return 2;
    }
    std::size_t size = std::size_t(std::strtoull(argv[2], nullptr, 10)) * 1024 * 1024;
    std::FILE *out = std::fopen(argv[3], "wb");
    if (!out) {
        std::perror(argv[3]);
        return 1;
    }
    bench_maker maker(kind, size);
    std::string stretch;
    for (std::size_t written = 0; written < size; written += stretch.size()) {
        stretch.clear();
        maker.append(stretch);
        if (stretch.size() > size - written)
            stretch.resize(size - written);
        std::fwrite(stretch.data(), 1, stretch.size(), out);
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
