//
//  FILECOPY.CPP  --  copy a file with streams, check it with handles
//
#include <fstream.h>
#include <io.h>
#include <fcntl.h>
#include <stdio.h>

int copy(const char *from, const char *to)
{
    ifstream in(from, ios::in | ios::binary);
    if (!in) {
        cerr << "cannot open " << from << endl;
        return 0;
    }
    ofstream out(to, ios::out | ios::binary);
    char c;
    while (in.get(c))
        out.put(c);
    return 1;
}

int main(int argc, char *argv[])
{
    if (argc != 3) {
        cerr << "usage: filecopy from to" << endl;
        return 2;
    }
    if (!copy(argv[1], argv[2]))
        return 1;
    int fd = open(argv[2], O_RDONLY | O_BINARY);
    if (fd < 0)
        return 1;
    setmode(fd, O_BINARY);
    long length = filelength(fd);
    char c;
    long n = 0;
    while (!eof(fd) && read(fd, &c, 1) == 1)
        n++;
    close(fd);
    cout << argv[2] << ": " << length << " bytes, " << n << " read" << endl;
    return length == n ? 0 : 1;
}
