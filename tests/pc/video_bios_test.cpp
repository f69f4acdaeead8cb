// The BIOS video service, function by function: registers in, registers,
// the BIOS data area and video memory out, as a PC's BIOS gives them.
#include "registers.h"
#include "bios_data.h"
#include "testing.h"
#include "video_bios.h"

#include <dos.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using kstest::registers;

// Every helper and check below goes through the one machine's memory, which is also what `int86`
// acts on, so state written here is what the BIOS call sees.
pc::Memory &memory()
{
    return pc::machine().memory;
}

// The cursor words sit two bytes apart, one per page, with the row in the high byte and the column
// in the low one: page 1, row 3, column 4 puts 0x0304 at `cursor_position + 2`.
void put_cursor(int page, int row, int col)
{
    memory().write_word(pc::bda::cursor_position + 2 * page, static_cast<uint16_t>(row << 8 | col));
}

uint16_t cursor_word(int page)
{
    return memory().read_word(pc::bda::cursor_position + 2 * page);
}

// A cell word holds the attribute in its high byte and the character in its low one; 0x0720 is a
// blank in attribute 07h.
uint16_t page_cell(int page, int row, int col)
{
    return memory().read_word(pc::page_cell_address(memory(), page, row, col));
}

// One `int 10h` call; `before` and `check` may be empty, and the test then skips them.
struct Case {
    const char *name;
    std::function<void()> before; // the machine's state before the call
    REGS in;
    // Only AX, BX, CX and DX of it are compared.
    REGS out;                     // every register as the call leaves it
    std::function<void()> check;  // the memory after it
};

// Lets googletest show a failing parameter by the case's name.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class VideoBios : public testing::TestWithParam<Case> {
protected:
    // Each case starts from a reset machine: mode 3, page 0, every cursor at 0,0, which the cases
    // rely on.
    void SetUp() override { pc::test::reset(); }
};

TEST_P(VideoBios, GivesWhatThePcGives)
{
    const Case &c = GetParam();
    if (c.before)
        c.before();
    // `in` stays untouched because the call works on a copy that is both input and output.
    REGS r = c.in;
    int86(0x10, &r, &r);
    // SI, DI and the flags are not compared.
    EXPECT_EQ(r.x.ax, c.out.x.ax);
    EXPECT_EQ(r.x.bx, c.out.x.bx);
    EXPECT_EQ(r.x.cx, c.out.x.cx);
    EXPECT_EQ(r.x.dx, c.out.x.dx);
    if (c.check)
        c.check();
}

void screen_of(uint16_t cell)
{
    pc::test::fill_screen(cell);
}

const Case cases[] = {
    {"SetMode3ClearsEveryPageAndHomesTheCursor",
     [] {
         screen_of(0x1E41);
         put_cursor(0, 5, 5);
         // Page 1 starts 1000h bytes into the B800h segment, linear B9000h, so a cell written
         // there shows whether the mode set clears the other pages too.
         memory().write_word(0xB800u << 4 | 0x1000, 0x1E42); // page 1
     },
     registers(0x0003), registers(0x0003),
     [] {
         EXPECT_EQ(pc::test::cell(0, 0), 0x0720);
         EXPECT_EQ(pc::test::cell(24, 79), 0x0720);
         EXPECT_EQ(page_cell(1, 0, 0), 0x0720);
         EXPECT_EQ(cursor_word(0), 0);
         EXPECT_EQ(memory().read_byte(pc::bda::video_mode), 3);
         EXPECT_EQ(memory().read_word(pc::bda::cursor_shape), 0x0607);
         EXPECT_TRUE(pc::blink_enabled(memory()));
     }},
    {"SetModeWithBit7KeepsVideoMemory", [] { screen_of(0x1E41); }, registers(0x0083), registers(0x0083),
     [] {
         EXPECT_EQ(pc::test::cell(12, 40), 0x1E41);
         EXPECT_EQ(memory().read_byte(pc::bda::video_mode), 3);
     }},
    {"SetMode7MovesToTheMonochromeBuffer", {}, registers(0x0007), registers(0x0007),
     [] {
         EXPECT_EQ(memory().read_byte(pc::bda::video_mode), 7);
         EXPECT_EQ(memory().read_word(pc::bda::crtc_port), 0x3B4);
         EXPECT_EQ(memory().read_word(pc::bda::cursor_shape), 0x0B0C);
         EXPECT_EQ(memory().read_word(0xB0000), 0x0720);
     }},
    {"SetMode1ShowsAsMode3", {}, registers(0x0001), registers(0x0001),
     [] { EXPECT_EQ(memory().read_byte(pc::bda::video_mode), 3); }},
    {"SetAGraphicsModeChangesNothing", [] { screen_of(0x1E41); }, registers(0x0013), registers(0x0013),
     [] {
         EXPECT_EQ(memory().read_byte(pc::bda::video_mode), 3);
         EXPECT_EQ(pc::test::cell(0, 0), 0x1E41);
     }},
    {"CursorShapeIsKept", {}, registers(0x0100, 0, 0x2000), registers(0x0100, 0, 0x2000),
     [] { EXPECT_EQ(memory().read_word(pc::bda::cursor_shape), 0x2000); }},
    {"SetCursorOfAPage", {}, registers(0x0200, 0x0200, 0, 0x0A14), registers(0x0200, 0x0200, 0, 0x0A14),
     [] {
         EXPECT_EQ(cursor_word(2), 0x0A14);
         EXPECT_EQ(cursor_word(0), 0);
     }},
    {"SetCursorOfAPageBeyondTheEighthChangesNothing", {}, registers(0x0200, 0x0800, 0, 0x0A14),
     registers(0x0200, 0x0800, 0, 0x0A14), [] { EXPECT_EQ(cursor_word(0), 0); }},
    {"ReadCursorGivesPlaceAndShape", [] { put_cursor(1, 3, 4); }, registers(0x0300, 0x0100, 0x1111, 0x2222),
     registers(0x0300, 0x0100, 0x0607, 0x0304), {}},
    {"SelectPageShowsIt", {}, registers(0x0502), registers(0x0502),
     [] {
         EXPECT_EQ(memory().read_byte(pc::bda::active_page), 2);
         EXPECT_EQ(memory().read_word(pc::bda::page_start), 0x2000);
         EXPECT_EQ(pc::screen_cell_address(memory(), 0, 0).offset, 0x2000);
     }},
    {"SelectPageBeyondTheEighthChangesNothing", {}, registers(0x0508), registers(0x0508),
     [] { EXPECT_EQ(memory().read_byte(pc::bda::active_page), 0); }},
    {"ScrollUpBlanksInTheAttributeGiven", [] { screen_of(0x0741); }, registers(0x0601, 0x1F00, 0x0000, 0x184F),
     registers(0x0601, 0x1F00, 0x0000, 0x184F),
     [] {
         EXPECT_EQ(pc::test::cell(23, 0), 0x0741);
         EXPECT_EQ(pc::test::cell(24, 0), 0x1F20);
     }},
    {"ScrollDownBringsBlanksInAtTheTop", [] { screen_of(0x0741); }, registers(0x0702, 0x2E00, 0x0000, 0x184F),
     registers(0x0702, 0x2E00, 0x0000, 0x184F),
     [] {
         EXPECT_EQ(pc::test::cell(1, 79), 0x2E20);
         EXPECT_EQ(pc::test::cell(2, 0), 0x0741);
     }},
    {"ReadCharacterAndAttributeAtTheCursorOfAPage",
     [] {
         put_cursor(1, 2, 3);
         memory().write_word(pc::page_cell_address(memory(), 1, 2, 3), 0x4E5A);
     },
     registers(0x0800, 0x0100), registers(0x4E5A, 0x0100), {}},
    {"WriteCharacterAndAttributeCxTimesCursorStays", [] { put_cursor(0, 0, 78); },
     registers(0x0941, 0x001E, 3), registers(0x0941, 0x001E, 3),
     [] {
         EXPECT_EQ(pc::test::cell(0, 78), 0x1E41);
         EXPECT_EQ(pc::test::cell(0, 79), 0x1E41);
         EXPECT_EQ(pc::test::cell(1, 0), 0x1E41) << "on into the next row";
         EXPECT_EQ(pc::test::cell(1, 1), 0x0720);
         EXPECT_EQ(cursor_word(0), 0x004E);
     }},
    {"WriteCharacterOnlyKeepsTheAttributes", [] { screen_of(0x3F20); }, registers(0x0A42, 0x00FF, 2),
     registers(0x0A42, 0x00FF, 2),
     [] {
         EXPECT_EQ(pc::test::cell(0, 0), 0x3F42);
         EXPECT_EQ(pc::test::cell(0, 1), 0x3F42);
         EXPECT_EQ(pc::test::cell(0, 2), 0x3F20);
     }},
    {"TeletypeWritesInTheCellsAttributeAndMovesOn", [] { screen_of(0x1720); }, registers(0x0E41),
     registers(0x0E41),
     [] {
         EXPECT_EQ(pc::test::cell(0, 0), 0x1741);
         EXPECT_EQ(cursor_word(0), 0x0001);
     }},
    {"TeletypeWrapsAtTheRightEdge", [] { put_cursor(0, 3, 79); }, registers(0x0E41), registers(0x0E41),
     [] { EXPECT_EQ(cursor_word(0), 0x0400); }},
    {"TeletypeCarriageReturnAndBackspace", [] { put_cursor(0, 3, 10); }, registers(0x0E0D), registers(0x0E0D),
     [] { EXPECT_EQ(cursor_word(0), 0x0300); }},
    {"TeletypeBackspaceStopsAtTheLeftEdge", [] { put_cursor(0, 3, 0); }, registers(0x0E08), registers(0x0E08),
     [] {
         EXPECT_EQ(cursor_word(0), 0x0300);
         EXPECT_EQ(pc::test::cell(3, 0), 0x0720) << "nothing is rubbed out";
     }},
    {"TeletypeLineFeedOnTheLastLineScrollsInTheCursorCellsAttribute",
     [] {
         screen_of(0x0741);
         pc::test::set_cell(24, 5, 0x5F41);
         put_cursor(0, 24, 5);
     },
     registers(0x0E0A), registers(0x0E0A),
     [] {
         EXPECT_EQ(pc::test::cell(23, 5), 0x5F41);
         EXPECT_EQ(pc::test::cell(24, 0), 0x5F20);
         EXPECT_EQ(cursor_word(0), 0x1805);
     }},
    {"ReadModeGivesModeColumnsAndPage", [] { memory().write_byte(pc::bda::active_page, 1); }, registers(0x0F00),
     registers(0x5003, 0x0100), {}},
    {"BlinkOffMakesBit7ABrightBackground", {}, registers(0x1003, 0x0000), registers(0x1003, 0x0000),
     [] {
         EXPECT_FALSE(pc::blink_enabled(memory()));
         EXPECT_EQ(memory().read_byte(pc::bda::mode_select) & 0x20, 0);
     }},
    {"BlinkOnMakesBit7Blink", [] { memory().write_byte(pc::bda::mode_select, 0x09); }, registers(0x1003, 0x0001),
     registers(0x1003, 0x0001), [] { EXPECT_EQ(memory().read_byte(pc::bda::mode_select), 0x29); }},
    {"DisplayCombinationIsAVgaWithAColourDisplay", {}, registers(0x1A00, 0xFFFF), registers(0x1A1A, 0x0008), {}},
    {"DisplayCombinationInMode7IsAVgaWithAMonochromeDisplay", [] { pc::set_video_mode(memory(), 7); },
     registers(0x1A00, 0xFFFF), registers(0x1A1A, 0x0007), {}},
    {"DisplayCombinationWrittenIsTakenAndForgotten", {}, registers(0x1A01, 0x0004), registers(0x1A1A, 0x0004),
     [] { EXPECT_EQ(memory().read_byte(pc::bda::video_mode), 3); }},
};

// Test names come from `Case::name`, so every name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Functions, VideoBios, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Power-on: a program built with the DOS run time finds bit 7 blinking, as
// a PC's BIOS leaves it; kslib's programs find bright backgrounds, which
// they were written for.
TEST(VideoBiosBoot, BlinksOnlyWhereAsked)
{
    // A separate memory from the machine's, so the two boots are seen apart from the reset state.
    pc::Memory memory;
    pc::boot_video(memory, 3, true);
    EXPECT_TRUE(pc::blink_enabled(memory));
    pc::boot_video(memory, 3, false);
    EXPECT_FALSE(pc::blink_enabled(memory));
    // Either boot writes mode-select bits 0 to 3 as 09h; only the blink bit differs between them.
    EXPECT_EQ(memory.read_byte(pc::bda::mode_select) & 0x0F, 0x09) << "80 columns, picture on";
}

} // namespace
