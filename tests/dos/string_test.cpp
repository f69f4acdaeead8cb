// The DOS names of string.h and mem.h: letters changed in place, strings
// compared without regard to case, reversed and filled; setmem and movmem.
#include <gtest/gtest.h>

#include <mem.h>
#include <string.h>

#include <cstdint>
#include <string>

namespace {

int sign(int n)
{
    return (n > 0) - (n < 0);
}

TEST(Letters, StruprAndStrlwrChangeOnlyAToZ)
{
    // 0x82 is e acute in code page 437; it stays as it is, as do digits
    // and punctuation.
    char text[] = "Hello, World 42! \x82[_]";
    EXPECT_EQ(strupr(text), text);
    EXPECT_STREQ(text, "HELLO, WORLD 42! \x82[_]");
    EXPECT_EQ(strlwr(text), text);
    EXPECT_STREQ(text, "hello, world 42! \x82[_]");
    char empty[] = "";
    EXPECT_STREQ(strupr(empty), "");
}

// A length that compares whole strings: such a case holds for stricmp and
// strcmpi too.
constexpr size_t whole = SIZE_MAX;

struct CompareCase {
    const char *name;
    const char *a, *b;
    size_t n; // for the calls that take a length
    int sign;
};

void PrintTo(const CompareCase &c, std::ostream *out)
{
    *out << '"' << c.a << "\" against \"" << c.b << '"';
}

// Letters compare small (as the PC's run time documents it), so the six
// characters between Z and a sort before letters; other bytes compare
// unsigned.
const CompareCase compare_cases[] = {
    {"SameLettersOtherCase", "Turbo", "tURBO", whole, 0},
    {"Before", "abc", "ABD", whole, -1},
    {"After", "abd", "ABC", whole, 1},
    {"PrefixFirst", "ab", "AB c", whole, -1},
    {"UnderscoreBeforeLetters", "_", "A", whole, -1},
    {"HighBytesUnsigned", "\x82", "z", whole, 1},
    {"LengthStopsTheCompare", "abcX", "ABCy", 3, 0},
    {"DifferenceWithinLength", "abX", "ABy", 3, -1},
    {"LengthPastBothEnds", "same", "SAME", 100, 0},
    {"LengthZero", "a", "b", 0, 0},
};

class Compare : public testing::TestWithParam<CompareCase> {};

TEST_P(Compare, EveryCallAgrees)
{
    const CompareCase &c = GetParam();
    if (c.n == whole) {
        EXPECT_EQ(sign(stricmp(c.a, c.b)), c.sign);
        EXPECT_EQ(sign(strcmpi(c.a, c.b)), c.sign);
    }
    EXPECT_EQ(sign(strnicmp(c.a, c.b, c.n)), c.sign);
    EXPECT_EQ(sign(strncmpi(c.a, c.b, c.n)), c.sign);
}

INSTANTIATE_TEST_SUITE_P(Strings, Compare, testing::ValuesIn(compare_cases),
                         [](const testing::TestParamInfo<CompareCase> &info) { return info.param.name; });

TEST(Compare, MemicmpComparesPastZeroBytes)
{
    EXPECT_EQ(memicmp("a\0Bc", "A\0bC", 4), 0);
    EXPECT_LT(memicmp("a\0b", "A\0c", 3), 0);
    EXPECT_GT(memicmp("a\0d", "A\0C", 3), 0);
    EXPECT_EQ(memicmp("x", "y", 0), 0);
}

TEST(Strings, StrrevReversesInPlace)
{
    char odd[] = "abcde", even[] = "ab", one[] = "x", none[] = "";
    EXPECT_EQ(strrev(odd), odd);
    EXPECT_STREQ(odd, "edcba");
    EXPECT_STREQ(strrev(even), "ba");
    EXPECT_STREQ(strrev(one), "x");
    EXPECT_STREQ(strrev(none), "");
}

TEST(Strings, StrsetAndStrnsetStopAtTheEnd)
{
    char text[] = "abcdef";
    EXPECT_EQ(strnset(text, '*', 3), text);
    EXPECT_STREQ(text, "***def");
    EXPECT_STREQ(strnset(text, '-', 100), "------");
    EXPECT_EQ(sizeof text, 7u);
    EXPECT_STREQ(strset(text, 'z'), "zzzzzz");
    char empty[] = "";
    EXPECT_STREQ(strset(empty, 'z'), "");
}

TEST(Memory, SetmemFillsAndMovmemCopiesAcrossAnOverlap)
{
    char bytes[] = "0123456789";
    setmem(bytes + 2, 3, '#');
    EXPECT_STREQ(bytes, "01###56789");
    // Source first, then destination: the reverse of memmove's order.
    movmem(bytes, bytes + 4, 5);
    EXPECT_STREQ(bytes, "01##01###9");
    char back[] = "abcdefgh";
    movmem(back + 3, back, 5);
    EXPECT_STREQ(back, "defghfgh");
    setmem(back, 0, 'x');
    EXPECT_STREQ(back, "defghfgh");
}

// Every pointer is far here: the far calls are the calls themselves.
TEST(Memory, FarNamesAreTheCalls)
{
    char to[8] = {};
    _fmemcpy(to, "far", 4);
    EXPECT_STREQ(to, "far");
    EXPECT_EQ(_fstrlen(to), 3u);
    EXPECT_STREQ(_fstrupr(to), "FAR");
    EXPECT_EQ(_fstricmp(to, "far"), 0);
}

} // namespace
