// marklist: list the module identification strings found in a file.
//
//   marklist filename
//
// Each library module carries one such string, and the linker copies it into
// every program that uses the module, so the listing shows which library
// modules a library file, an object file or a program contains.

#include "scan.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// The file is read in pieces of this size, straight into one buffer.
static constexpr std::size_t piece_size = 2048;

// Exit status for a wrong number of arguments, for a file that cannot be
// opened, and for a listing that could not be written.
static constexpr int status_usage = 2;
static constexpr int status_cannot_open = 2;
static constexpr int status_cannot_write = 1;

// Print one entry of the listing.
static void print_marker(void *, long long number, const char *text)
{
    std::printf("\n%lld. %s", number, text);
}

// Scan the open file to its end and print the listing; a read error ends the
// scan as the end of the file does.
static void list_markers(int fd)
{
    static unsigned char piece[piece_size];
    marker_scan scan;
    marker_scan_start(&scan, print_marker, nullptr);
    ssize_t got;
    while ((got = read(fd, piece, sizeof piece)) > 0)
        marker_scan_piece(&scan, piece, std::size_t(got));
    std::printf("\n\n<%lld> strings were found.\n", scan.count);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("Usage: marklist [filename]\n", stderr);
        return status_usage;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::fprintf(stderr, "marklist: is unable to open <%s>\n", argv[1]);
        return status_cannot_open;
    }
    list_markers(fd);
    close(fd);
    // A full disk or a closed standard output loses the listing: say so
    // rather than end as if it had been written.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "marklist: cannot write the listing: %s\n", std::strerror(errno));
        return status_cannot_write;
    }
    return 0;
}
