// Far pointers into the machine's memory, made in C and in C++: MK_FP, the
// text video segments' 32-bit literals, FP_SEG and FP_OFF, and the idle
// test's look at what they write.
#include "machine_helpers.h"

#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <gtest/gtest.h>

#include <cstdint>

extern "C" {
void c_write_with_mk_fp(unsigned seg, unsigned off, char c, char attribute);
void c_write_constant_b800(char c);
void c_write_literal_b800(unsigned off, char c);
void c_write_literal_b000(unsigned off, char c);
void c_split(const void *p, unsigned *seg, unsigned *off);
long c_ticks(void);
}

namespace {

class FarPointers : public testing::Test {
protected:
    void SetUp() override { dostest::reset_machine(); }
};

// The literal addresses 0xB8000000 and 0xB0000000 lie in the address
// sanitizer's shadow, which may refuse them: there, and only there, the
// tests of the literals are skipped.
bool literal_window(uint16_t segment)
{
#ifdef __SANITIZE_ADDRESS__
    return dostest::window_attached(segment);
#else
    EXPECT_TRUE(dostest::window_attached(segment)) << "the window of segment " << std::hex << segment;
    return true;
#endif
}

TEST_F(FarPointers, MkFpWritesTheTopLeftCellInCxx)
{
    char far *v = MK_FP(0xB800, 0);
    v[0] = 'A';
    v[1] = 0x1E;
    EXPECT_EQ(dostest::cell(0, 0), 0x1E41);
    unsigned seg = 0xB800, off = 160;
    int far *second_row = (int far *)MK_FP(seg, off);
    *second_row = 0x0742;
    EXPECT_EQ(dostest::cell(1, 0), 0x0742);
}

TEST_F(FarPointers, MkFpWritesTheTopLeftCellInC)
{
    c_write_with_mk_fp(0xB800, 0, 'A', 0x1E);
    EXPECT_EQ(dostest::cell(0, 0), 0x1E41);
    c_write_constant_b800('Z');
    EXPECT_EQ(dostest::cell(0, 0), 0x1E5A);
}

TEST_F(FarPointers, MkFpReadsWhatTheMachineWrote)
{
    dostest::set_cell(0, 3, 0x4F58);
    unsigned char far *v = MK_FP(0xB800, 6);
    EXPECT_EQ(v[0], 0x58);
    EXPECT_EQ(v[1], 0x4F);
    EXPECT_EQ(*(long far *)MK_FP(0x40, 0x6C), dostest::tick_count());
    EXPECT_EQ(c_ticks(), dostest::tick_count()) << "a static pointer made with MK_FP in C";
}

TEST_F(FarPointers, AddressesWrapAtOneMebibyte)
{
    char far *high = MK_FP(0xFFFF, 0x10);
    *high = 7;
    EXPECT_EQ(dostest::memory_byte(0), 7);
}

TEST_F(FarPointers, LiteralB8000000IsTheColourBuffer)
{
    if (!literal_window(0xB800))
        GTEST_SKIP() << "the address sanitizer keeps 0xB8000000";
    c_write_literal_b800(2, 'Q');
    EXPECT_EQ(dostest::cell(0, 1) & 0xFF, 'Q');
    char far *v = (char far *)0xB8000000L;
    v[4] = 'R';
    EXPECT_EQ(dostest::cell(0, 2) & 0xFF, 'R');
}

TEST_F(FarPointers, LiteralB0000000IsTheMonochromeBuffer)
{
    dostest::MachineOptions mono;
    mono.video_mode = 7;
    dostest::reset_machine(mono);
    if (!literal_window(0xB000))
        GTEST_SKIP() << "the address sanitizer keeps 0xB0000000";
    c_write_literal_b000(0, 'M');
    EXPECT_EQ(dostest::cell(0, 0) & 0xFF, 'M');
    EXPECT_EQ(dostest::memory_byte(0xB0000), 'M');
}

struct SplitCase {
    const char *name;
    uint16_t segment, offset;
    uint16_t read_segment, read_offset;
};

// What FP_SEG and FP_OFF give back: the text video segments as a program
// names them, a pair with an offset of 0 to 15 elsewhere.
const SplitCase split_cases[] = {
    {"ColourBuffer", 0xB800, 0x0000, 0xB800, 0x0000},
    {"ColourBufferSecondPage", 0xB800, 0x1000, 0xB800, 0x1000},
    {"MonochromeBuffer", 0xB000, 0x0F9E, 0xB000, 0x0F9E},
    {"BiosDataAreaIsNormalised", 0x0040, 0x006C, 0x0046, 0x000C},
    {"SameByteOtherwiseNamed", 0x0000, 0x046C, 0x0046, 0x000C},
};

class FarPointerSplit : public testing::TestWithParam<SplitCase> {
protected:
    void SetUp() override { dostest::reset_machine(); }
};

TEST_P(FarPointerSplit, FpSegAndFpOffNameTheSameByteInCAndCxx)
{
    const SplitCase &c = GetParam();
    void far *p = MK_FP(c.segment, c.offset);
    EXPECT_EQ(FP_SEG(p), c.read_segment);
    EXPECT_EQ(FP_OFF(p), c.read_offset);
    unsigned seg = 0, off = 0;
    c_split(p, &seg, &off);
    EXPECT_EQ(seg, c.read_segment);
    EXPECT_EQ(off, c.read_offset);
    EXPECT_EQ((void *)MK_FP(FP_SEG(p), FP_OFF(p)), p) << "MK_FP of them is the pointer again";
}

INSTANTIATE_TEST_SUITE_P(Pointers, FarPointerSplit, testing::ValuesIn(split_cases),
                         [](const testing::TestParamInfo<SplitCase> &info) { return info.param.name; });

TEST_F(FarPointers, TheProgramsOwnMemoryRoundTripsThroughAPseudoSegment)
{
    char buffer[32] = "own";
    unsigned seg = FP_SEG(buffer), off = FP_OFF(buffer);
    EXPECT_GE(seg, 0xE000u);
    EXPECT_LT(seg, 0xE100u);
    EXPECT_EQ((char *)MK_FP(seg, off), buffer);
    if (literal_window(0xB800)) {
        char far *literal = (char far *)0xB8000000L + 10;
        EXPECT_EQ(FP_SEG(literal), 0xB800u);
        EXPECT_EQ(FP_OFF(literal), 10u);
    }
}

// The idle test sees a write through a far pointer as the program's work:
// a key test after one is not idle, the next with nothing new is.
TEST_F(FarPointers, WritesCountAsWorkForTheIdleTest)
{
    EXPECT_EQ(kbhit(), 0);
    char far *v = MK_FP(0xB800, 3998);
    for (char c = 'a'; c < 'd'; c++) {
        *v = c;
        EXPECT_EQ(kbhit(), 0) << "the write to the last cell is work";
    }
    *(char far *)MK_FP(0xB800, 0x1000) = 'p';
    EXPECT_EQ(kbhit(), 0) << "so is a write to another page";
    EXPECT_TRUE(dostest::runs_out_of_input([] { kbhit(); })) << "nothing new: idle";
}

} // namespace
