// marklist_plain: marklist with the plain byte-by-byte loop in place of its
// scan, to measure the scan against. Same reads, same output.

#include "reference_scan.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("Usage: marklist [filename]\n", stderr);
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::fprintf(stderr, "marklist: is unable to open <%s>\n", argv[1]);
        return 2;
    }
    static unsigned char piece[2048];
    reference_scan scan;
    ssize_t got;
    while ((got = read(fd, piece, sizeof piece)) > 0)
        reference_scan_piece(scan, piece, std::size_t(got), [](long long number, const char *text) {
            std::printf("\n%lld. %s", number, text);
        });
    std::printf("\n\n<%lld> strings were found.\n", scan.count);
    close(fd);
    return 0;
}
