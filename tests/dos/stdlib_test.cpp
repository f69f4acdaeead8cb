// The DOS names of stdlib.h: numbers written in a radix, random(n),
// randomize, and max and min as C++ templates.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct RadixCase {
    const char *name;
    long long value;
    int radix;
    const char *text;
};

void PrintTo(const RadixCase &c, std::ostream *out)
{
    *out << c.value << " in radix " << c.radix;
}

std::string case_name(const testing::TestParamInfo<RadixCase> &info)
{
    return info.param.name;
}

// What itoa writes: the values a PC gives for the positive ones, and for a
// negative one in a radix other than 10 the bits of a 32-bit int.
const RadixCase itoa_cases[] = {
    {"Zero", 0, 10, "0"},
    {"Positive", 12345, 10, "12345"},
    {"NegativeInRadix10HasASign", -12345, 10, "-12345"},
    {"LargestInt", INT_MAX, 10, "2147483647"},
    {"SmallestInt", INT_MIN, 10, "-2147483648"},
    {"HexInSmallLetters", 0xBEEF, 16, "beef"},
    {"NegativeInHexIsItsBits", -1, 16, "ffffffff"},
    {"SmallestIntInHex", INT_MIN, 16, "80000000"},
    {"NegativeInOctal", -2, 8, "37777777776"},
    {"NegativeInBinary", -1, 2, "11111111111111111111111111111111"},
    {"Binary", 10, 2, "1010"},
    {"Radix36LastDigit", 35, 36, "z"},
    {"Radix36", 36, 36, "10"},
    {"NegativeInRadix36", -10, 36, "1z141yu"},
    {"Radix1IsEmpty", 5, 1, ""},
    {"Radix37IsEmpty", 5, 37, ""},
    {"Radix0IsEmpty", 5, 0, ""},
    {"NegativeRadixIsEmpty", 5, -16, ""},
};

class Itoa : public testing::TestWithParam<RadixCase> {};

TEST_P(Itoa, WritesWhatTheRunTimeWrites)
{
    char buffer[40];
    std::memset(buffer, 'x', sizeof buffer);
    const RadixCase &c = GetParam();
    EXPECT_EQ(itoa(static_cast<int>(c.value), buffer, c.radix), buffer);
    EXPECT_STREQ(buffer, c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, Itoa, testing::ValuesIn(itoa_cases), case_name);

const RadixCase ltoa_cases[] = {
    {"NegativeInRadix10HasASign", -1234567890123LL, 10, "-1234567890123"},
    {"SmallestLong", LONG_MIN, 10, "-9223372036854775808"},
    {"NegativeInHexIsItsBits", -1, 16, "ffffffffffffffff"},
    {"Radix36", 1295, 36, "zz"},
    {"Radix40IsEmpty", 1, 40, ""},
};

class Ltoa : public testing::TestWithParam<RadixCase> {};

TEST_P(Ltoa, WritesWhatTheRunTimeWrites)
{
    char buffer[70];
    const RadixCase &c = GetParam();
    EXPECT_EQ(ltoa(static_cast<long>(c.value), buffer, c.radix), buffer);
    EXPECT_STREQ(buffer, c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, Ltoa, testing::ValuesIn(ltoa_cases), case_name);

// Every radix, every kind of value: the text reads back as the value (with
// its sign in radix 10, as its bits in any other), in small letters.
TEST(Radix, EveryRadixReadsBack)
{
    const int values[] = {0, 1, -1, 7, -7, 100, -100, 65535, INT_MAX, INT_MIN};
    for (int radix = 2; radix <= 36; radix++) {
        for (int value : values) {
            char text[40];
            itoa(value, text, radix);
            SCOPED_TRACE(std::to_string(value) + " in radix " + std::to_string(radix) + ": " + text);
            EXPECT_EQ(std::string(text).find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
            if (radix == 10)
                EXPECT_EQ(std::strtol(text, nullptr, 10), value);
            else
                EXPECT_EQ(std::strtoul(text, nullptr, radix), static_cast<unsigned>(value));
        }
    }
}

TEST(Radix, UltoaWritesEveryBit)
{
    char text[70];
    EXPECT_STREQ(ultoa(ULONG_MAX, text, 2), std::string(64, '1').c_str());
    EXPECT_STREQ(ultoa(ULONG_MAX, text, 10), "18446744073709551615");
    EXPECT_STREQ(ultoa(0xCAFEul, text, 16), "cafe");
    EXPECT_STREQ(ultoa(7, text, 99), "");
}

struct RangeCase {
    const char *name;
    int num;
};

void PrintTo(const RangeCase &c, std::ostream *out)
{
    *out << "random(" << c.num << ")";
}

class RandomRange : public testing::TestWithParam<RangeCase> {};

// random(num) stays within 0 to num - 1, and a small range is covered whole.
TEST_P(RandomRange, StaysBelowNumAndCoversASmallRange)
{
    const int num = GetParam().num;
    srand(11);
    std::set<int> seen;
    for (int i = 0; i < 20000; i++) {
        int r = random(num);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, num);
        seen.insert(r);
    }
    if (num <= 100) {
        EXPECT_EQ(seen.size(), static_cast<size_t>(num));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRange,
                         testing::Values(RangeCase{"One", 1}, RangeCase{"Two", 2}, RangeCase{"Die", 6},
                                         RangeCase{"Hundred", 100}, RangeCase{"LargestOf16Bits", 32767},
                                         RangeCase{"Million", 1000000}),
                         [](const testing::TestParamInfo<RangeCase> &info) { return info.param.name; });

TEST(Random, NumNotPositiveGivesZero)
{
    for (int num : {0, -1, -32768, INT_MIN}) {
        for (int i = 0; i < 100; i++)
            EXPECT_EQ(random(num), 0) << "random(" << num << ")";
    }
}

std::vector<int> draws(int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; i++)
        out.push_back(random(1000));
    return out;
}

TEST(Random, SrandSeedsIt)
{
    srand(42);
    std::vector<int> first = draws(50);
    srand(42);
    EXPECT_EQ(draws(50), first);
    srand(43);
    EXPECT_NE(draws(50), first);
}

// Headless, the machine's clock stands still while nothing happens: the
// same seed, the same numbers.
TEST(Random, RandomizeSeedsFromTheMachinesClock)
{
    randomize();
    std::vector<int> first = draws(50);
    randomize();
    EXPECT_EQ(draws(50), first);
}

// max and min as templates: the common type of their arguments, as the C
// macros' usual arithmetic conversions give it.
TEST(MaxMin, TakeTheCommonType)
{
    EXPECT_EQ(max(3, 7), 7);
    EXPECT_EQ(min(3, 7), 3);
    EXPECT_EQ(max(-4, -9), -4);
    static_assert(std::is_same_v<decltype(max(1, 2L)), long>);
    EXPECT_EQ(max(1, 2L), 2L);
    static_assert(std::is_same_v<decltype(min(1.5, 2)), double>);
    EXPECT_EQ(min(1.5, 2), 1.5);
    EXPECT_EQ(max('a', 'b'), 'b');
    // -1 against an unsigned is a large unsigned, as in C.
    EXPECT_EQ(max(-1, 0u), UINT_MAX);
}

// The standard's std::max stays usable beside them, even with the whole of
// std brought in: for two arguments of one type it is the closer match.
namespace with_std {
using namespace std;
int larger(int a, int b)
{
    return max(a, b);
}
long larger_mixed(int a, long b)
{
    return max(a, b);
}
} // namespace with_std

TEST(MaxMin, LiveBesideStdMax)
{
    EXPECT_EQ(with_std::larger(2, 5), 5);
    EXPECT_EQ(with_std::larger_mixed(9, 5L), 9L);
    EXPECT_EQ(std::max({1, 4, 2}), 4);
}

} // namespace
