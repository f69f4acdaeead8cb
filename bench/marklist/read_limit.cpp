// marklist_read_limit: read a file in 2048-byte pieces and find every '@' in
// it with memchr, and nothing else: the least any scan reading such pieces
// can take.

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: marklist_read_limit FILE\n", stderr);
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 2;
    }
    static unsigned char piece[2048];
    long long at_signs = 0;
    ssize_t got;
    while ((got = read(fd, piece, sizeof piece)) > 0) {
        const unsigned char *p = piece, *end = piece + got;
        while ((p = (const unsigned char *)std::memchr(p, '@', std::size_t(end - p)))) {
            at_signs++;
            p++;
        }
    }
    std::printf("%lld\n", at_signs);
    close(fd);
    return 0;
}
