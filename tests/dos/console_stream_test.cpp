// The machine's console as a DOS program's standard streams: output through
// DOS's console (ANSI.SYS, a line feed as a carriage return and a line feed),
// input a line at a time with echo and Backspace, Ctrl-Z the end of the file.
#include "conio/text_window.h"
#include "bios_data.h"
#include "stdio/console_stream.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A BIOS key word: scan code 2Ch in the high byte, the Ctrl-Z character 1Ah in the low.
constexpr uint16_t key_ctrl_z = 0x2C1A;

// Gives the characters of `count` cells from column `from` of a row, counted from 0, without their
// attributes.
std::string row_text(int row, int from, int count)
{
    std::string text;
    for (int col = from; col < from + count; col++)
        text += static_cast<char>(pc::test::cell(row, col) & 0xFF);
    return text;
}

// The fixture opens one console stream for output and one for input on a reset machine, and closes
// both after each test.
class ConsoleStream : public testing::Test {
protected:
    void SetUp() override
    {
        pc::test::reset();
        ksdos::forget_text_window();
        out_ = ksdos::open_console_stream(ksdos::ConsoleDirection::output);
        in_ = ksdos::open_console_stream(ksdos::ConsoleDirection::input);
        ASSERT_NE(out_, nullptr);
        ASSERT_NE(in_, nullptr);
    }
    void TearDown() override
    {
        fclose(out_);
        fclose(in_);
    }

    FILE *out_ = nullptr;
    FILE *in_ = nullptr;
};

TEST_F(ConsoleStream, OutputGoesToTheCursorAtOnce)
{
    // The BIOS data area keeps the row in the high byte and the column in the low, so 0x0305
    // places output at row 3, column 5.
    pc::machine().memory.write_word(pc::bda::cursor_position, 0x0305); // row 3, column 5
    fputs("Hi", out_);
    EXPECT_EQ(row_text(3, 5, 2), "Hi") << "unbuffered: on the screen before any flush";
    // The line feed goes out as a carriage return and a line feed, so "there" starts at column 0
    // of row 4 and leaves the cursor at column 5.
    fputs("\nthere", out_);
    EXPECT_EQ(row_text(4, 0, 5), "there") << "a line feed starts the next line at its left";
    EXPECT_EQ(pc::test::cursor().col, 5);
}

TEST_F(ConsoleStream, OutputGoesThroughAnsiSys)
{
    // ESC[3;7H moves to row 3, column 7 counted from 1, which is cell (2, 6). ESC[1;37;41m gives
    // bright white on red, attribute 4Fh, so '4' is 0x4F34. ESC[0m goes back to 07h for the '!'.
    fprintf(out_, "\x1b[3;7H\x1b[1;37;41m%d\x1b[0m!", 42);
    EXPECT_EQ(row_text(2, 6, 3), "42!");
    EXPECT_EQ(pc::test::cell(2, 6), 0x4F34);
    EXPECT_EQ(pc::test::cell(2, 8), 0x0721);
}

TEST_F(ConsoleStream, InputIsALineEditedWithBackspace)
{
    // Backspace rubs out the 'd' before the line is handed over, so fgets sees "abc\n".
    pc::test::push_script("text:abd Backspace text:c Enter text:next Enter");
    char line[40];
    ASSERT_NE(fgets(line, sizeof line, in_), nullptr);
    EXPECT_STREQ(line, "abc\n");
    EXPECT_EQ(row_text(0, 0, 4), "abc ") << "echoed, the rubbed-out character gone";
    EXPECT_EQ(pc::test::cursor().row, 1) << "Enter ends the line and the next begins";
    EXPECT_EQ(pc::test::cursor().col, 0);
    ASSERT_NE(fgets(line, sizeof line, in_), nullptr);
    EXPECT_STREQ(line, "next\n");
}

TEST_F(ConsoleStream, ScanfReadsFromTheTypedLine)
{
    pc::test::push_script("text:12 Space text:34 Enter");
    int a = 0, b = 0;
    EXPECT_EQ(fscanf(in_, "%d %d", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
}

// A DOS program drops the rest of a typed line with fflush(stdin).
TEST_F(ConsoleStream, FlushDropsWhatWasTypedAndNotRead)
{
    // After %d takes 12, " abc\n" is still buffered; fflush drops it, and the next read starts at
    // "next".
    pc::test::push_script("text:12 Space text:abc Enter text:next Enter");
    int n = 0;
    ASSERT_EQ(fscanf(in_, "%d", &n), 1);
    EXPECT_EQ(fflush(in_), 0);
    char line[40];
    ASSERT_NE(fgets(line, sizeof line, in_), nullptr);
    EXPECT_STREQ(line, "next\n");
    EXPECT_EQ(ftell(in_), -1) << "a console has no place to tell";
}

TEST_F(ConsoleStream, CtrlZEndsTheFileAfterWhatCameBeforeIt)
{
    // The Ctrl-Z key goes in between two scripts, after "xy" and before the Enter.
    pc::test::push_script("text:xy");
    pc::test::push_key(key_ctrl_z);
    pc::test::push_script("Enter text:more Enter");
    std::string read;
    for (int c; (c = fgetc(in_)) != EOF;)
        read += static_cast<char>(c);
    EXPECT_EQ(read, "xy");
    EXPECT_TRUE(feof(in_));
    // End-of-file stays set on the stream until cleared, so clearerr is needed before the stream
    // can be read again; the next read then gives the line after the one Ctrl-Z ended.
    clearerr(in_);
    char line[40];
    ASSERT_NE(fgets(line, sizeof line, in_), nullptr) << "a program may read on after the end";
    EXPECT_STREQ(line, "more\n");
}

TEST_F(ConsoleStream, CtrlZAloneIsTheEnd)
{
    // A Ctrl-Z at the start of a line gives EOF on the very first read.
    pc::test::push_key(key_ctrl_z);
    pc::test::push_script("Enter");
    EXPECT_EQ(fgetc(in_), EOF);
}

} // namespace
