// One input code for a key or a mouse button.
#include "fixture.h"

namespace {

// Sets mouse_exist only after LibraryTest::SetUp, because reset_library puts it back to 0; with it
// at 1, ks_key may read the mouse as well as the keyboard.
class KeyInput : public kstest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        mouse_exist = 1;
    }
};

// A nonzero low byte comes back as a positive character code, so 0x00E9 gives 233, not a negative
// char. A zero low byte gives the negated high byte, so 0x4800 gives -72. 0x0000 gives 0.
TEST_F(KeyInput, KeysGiveCharacterCodesOrNegatedScanCodes)
{
    struct Case {
        uint16_t key;
        int16_t code;
    } cases[] = {
        {0x1E41, 65},   // A with Shift
        {0x1E61, 97},   // A alone
        {0x00E9, 233},  // a character above 127 stays positive
        {0x00FF, 255},
        {0x4800, -72},  // Up
        {0x5000, -80},  // Down
        {0x4700, -71},  // Home
        {0x3B00, -59},  // F1
        {0x8600, -134}, // F12
        {0x2D00, -45},  // Alt-X
        {0x0000, 0},    // neither code
    };
    for (const Case &c : cases) {
        pc::test::push_key(c.key);
        EXPECT_EQ(ks_key(), c.code) << std::hex << c.key;
    }
}

TEST_F(KeyInput, ButtonsGive300PlusTheirBitsForAsLongAsTheyAreDown)
{
    for (uint16_t buttons = 1; buttons <= 7; buttons++) {
        pc::test::hold_buttons(buttons);
        EXPECT_EQ(ks_key(), 300 + buttons);
        // Writing a cell plays the program's response to the button; the next ks_key still sees it
        // held and returns the same code at once.
        pc::test::set_cell(0, 0, static_cast<uint16_t>(0x0730 + buttons)); // the program acts on the button
        EXPECT_EQ(ks_key(), 300 + buttons) << "no wait for the release";
    }
}

TEST_F(KeyInput, AKeyWaitingWhileAButtonIsDownComesFirst)
{
    pc::test::hold_buttons(1);
    pc::test::push_script("Enter");
    // Enter (13) comes before the held button's 301.
    EXPECT_EQ(ks_key(), 13);
    EXPECT_EQ(ks_key(), 301);
}

TEST_F(KeyInput, AScriptedPressIsReportedOnceWhereItHappened)
{
    pc::test::push_script("rclick:7,12 q");
    EXPECT_EQ(ks_key(), 302);
    // The position is read back at 8 units a cell: row 7 gives 56 and column 12 gives 96.
    EXPECT_EQ(m_gvpos(), 7 * 8);
    EXPECT_EQ(m_ghpos(), 12 * 8);
    EXPECT_EQ(ks_key(), 'q');
}

TEST_F(KeyInput, WithoutADriverTheMouseIsNeverCalled)
{
    pc::test::reset({.mouse_installed = false});
    mouse_exist = 0;
    pc::test::push_script("a b");
    EXPECT_EQ(ks_key(), 'a');
    EXPECT_EQ(ks_key(), 'b');
    // Interrupt 0x33 is the mouse driver and 0x16 the BIOS keyboard: one keyboard call for each of
    // the two keys.
    EXPECT_TRUE(pc::test::calls_of(0x33).empty());
    EXPECT_EQ(pc::test::calls_of(0x16).size(), 2u);
}

TEST_F(KeyInput, KeyboardReadGoesThroughTheSharedRegisterBlocks)
{
    pc::test::push_script("z");
    ks_key();
    // AH 0 is the BIOS read-key service; AX 0x2C7A is scan code 0x2C with 'z' (0x7A).
    EXPECT_EQ(inrg.h.ah, 0);
    EXPECT_EQ(outrg.x.ax, 0x2C7A);
}

} // namespace
