// The descriptor calls of io.h: a file's length, its end, its mode, its
// position and its size, against what DOS returns for them.
#include "run.h"

#include <gtest/gtest.h>

#include <io.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

class DescriptorCalls : public testing::Test {
protected:
    void SetUp() override
    {
        fd = open((dir / "ten").c_str(), O_RDWR | O_CREAT | O_BINARY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "0123456789", 10), 10);
        ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    }
    void TearDown() override { close(fd); }

    kstest::TempDir dir;
    int fd = -1;
};

TEST_F(DescriptorCalls, FilelengthIsTheSizeWherePositionIs)
{
    EXPECT_EQ(filelength(fd), 10);
    lseek(fd, 7, SEEK_SET);
    EXPECT_EQ(filelength(fd), 10);
    EXPECT_EQ(tell(fd), 7);
}

TEST_F(DescriptorCalls, EofOnlyAtOrPastTheEnd)
{
    EXPECT_EQ(eof(fd), 0);
    char buffer[10];
    ASSERT_EQ(read(fd, buffer, 9), 9);
    EXPECT_EQ(eof(fd), 0);
    ASSERT_EQ(read(fd, buffer, 1), 1);
    EXPECT_EQ(eof(fd), 1);
    lseek(fd, 50, SEEK_SET);
    EXPECT_EQ(eof(fd), 1);
}

TEST_F(DescriptorCalls, ChsizeCutsAndLengthensWithZeros)
{
    lseek(fd, 4, SEEK_SET);
    EXPECT_EQ(chsize(fd, 3), 0);
    EXPECT_EQ(filelength(fd), 3);
    EXPECT_EQ(eof(fd), 1);
    EXPECT_EQ(chsize(fd, 6), 0);
    EXPECT_EQ(filelength(fd), 6);
    char buffer[6];
    ASSERT_EQ(pread(fd, buffer, 6, 0), 6);
    EXPECT_EQ(std::string(buffer, 6), std::string("012\0\0\0", 6));
    EXPECT_EQ(tell(fd), 4);
}

// Text and binary are one mode here: setmode says the mode was text, and
// refuses anything that is neither.
TEST_F(DescriptorCalls, SetmodeTakesTextOrBinary)
{
    EXPECT_EQ(setmode(fd, O_BINARY), O_TEXT);
    EXPECT_EQ(setmode(fd, O_TEXT), O_TEXT);
    errno = 0;
    EXPECT_EQ(setmode(fd, 0x1234), -1);
    EXPECT_EQ(errno, EINVAL);
}

struct BadDescriptorCase {
    const char *name;
    int (*call)(int);
};

void PrintTo(const BadDescriptorCase &c, std::ostream *out)
{
    *out << c.name;
}

class BadDescriptor : public testing::TestWithParam<BadDescriptorCase> {};

TEST_P(BadDescriptor, FailsWithEbadf)
{
    for (int fd : {-1, 999}) {
        errno = 0;
        EXPECT_EQ(GetParam().call(fd), -1) << "descriptor " << fd;
        EXPECT_EQ(errno, EBADF) << "descriptor " << fd;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, BadDescriptor,
    testing::Values(BadDescriptorCase{"Eof", eof},
                    BadDescriptorCase{"Filelength", [](int fd) { return static_cast<int>(filelength(fd)); }},
                    BadDescriptorCase{"Setmode", [](int fd) { return setmode(fd, O_BINARY); }},
                    BadDescriptorCase{"Tell", [](int fd) { return static_cast<int>(tell(fd)); }},
                    BadDescriptorCase{"Chsize", [](int fd) { return chsize(fd, 0); }}),
    [](const testing::TestParamInfo<BadDescriptorCase> &info) { return info.param.name; });

// A pipe has no end to look at without reading, and no length.
TEST(Pipe, NeverAtItsEndAndHasNoLength)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_EQ(eof(ends[0]), 0);
    errno = 0;
    EXPECT_EQ(filelength(ends[0]), -1);
    EXPECT_EQ(errno, ESPIPE);
    close(ends[0]);
    close(ends[1]);
}

} // namespace
