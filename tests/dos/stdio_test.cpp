// The DOS names of stdio.h: gets, which never writes past its buffer, and
// fgetchar and fputchar.
#include <gtest/gtest.h>

#include <stdio.h>

#include <cstring>
#include <string>

namespace {

// Standard input read from text for the time of a test.
class Input : public testing::Test {
protected:
    void give(const std::string &text)
    {
        text_ = text;
        stdin = fmemopen(text_.data(), text_.size(), "r");
        ASSERT_NE(stdin, nullptr);
    }
    void TearDown() override
    {
        if (stdin != saved_)
            fclose(stdin);
        stdin = saved_;
    }

private:
    std::string text_;
    FILE *saved_ = stdin;
};

TEST_F(Input, GetsReadsLineByLine)
{
    give("first\n\nlast without a line feed");
    char line[80];
    ASSERT_EQ(gets(line), line);
    EXPECT_STREQ(line, "first");
    ASSERT_EQ(gets(line), line);
    EXPECT_STREQ(line, "");
    ASSERT_EQ(gets(line), line);
    EXPECT_STREQ(line, "last without a line feed");
    EXPECT_EQ(gets(line), nullptr);
}

TEST_F(Input, GetsDropsTheCarriageReturnOfADosLine)
{
    give("dos\r\nmiddle\rstays\n");
    char line[80];
    ASSERT_EQ(gets(line), line);
    EXPECT_STREQ(line, "dos");
    ASSERT_EQ(gets(line), line);
    EXPECT_STREQ(line, "middle\rstays");
}

// An array's size is known where gets is called: the line is cut to fit,
// the rest of it dropped, and the guard after it left alone.
TEST_F(Input, GetsCutsALineToTheArray)
{
    give("abcdefghij\nxy\n");
    struct {
        char line[5];
        char guard[4];
    } buffer;
    std::memcpy(buffer.guard, "GRD", 4);
    ASSERT_EQ(gets(buffer.line), buffer.line);
    EXPECT_STREQ(buffer.line, "abcd");
    EXPECT_STREQ(buffer.guard, "GRD");
    ASSERT_EQ(gets(buffer.line), buffer.line);
    EXPECT_STREQ(buffer.line, "xy");
}

// Through a pointer whose object the compiler cannot see, a line is cut to
// the 127 characters that DOS reads from the keyboard at most.
TEST_F(Input, GetsCutsALineThroughAPointerToWhatDosReads)
{
    give(std::string(300, 'k') + "\nnext\n");
    char storage[400];
    std::memset(storage, '#', sizeof storage);
    char *volatile line = storage;
    ASSERT_EQ(gets(line), storage);
    EXPECT_EQ(std::strlen(storage), 127u);
    EXPECT_EQ(storage[128], '#');
    ASSERT_EQ(gets(line), storage);
    EXPECT_STREQ(storage, "next");
}

TEST_F(Input, FgetcharReadsStandardInput)
{
    give("ab");
    EXPECT_EQ(fgetchar(), 'a');
    EXPECT_EQ(fgetchar(), 'b');
    EXPECT_EQ(fgetchar(), EOF);
}

TEST(Output, FputcharWritesStandardOutput)
{
    char *written = nullptr;
    size_t size = 0;
    FILE *saved = stdout;
    stdout = open_memstream(&written, &size);
    ASSERT_NE(stdout, nullptr);
    EXPECT_EQ(fputchar('o'), 'o');
    EXPECT_EQ(fputchar('k'), 'k');
    fclose(stdout);
    stdout = saved;
    EXPECT_EQ(std::string(written, size), "ok");
    free(written);
}

} // namespace
