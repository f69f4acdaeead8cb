// What the terminal front end shows of the machine: frames taken from a
// headless machine, and the rules for colours, the cursor and the pointer.
#include "terminal_screen.h"
#include "testing.h"

#include <dos.h>
#include <gtest/gtest.h>

#include <set>

namespace {

using pc::CellStyle;
using pc::CursorLook;
using pc::Palette;

// ---- Colours ---------------------------------------------------------------------

TEST(TerminalColours, PcColoursBecomeCursesColours)
{
    // Indexed by PC colour 0 to 15. The bright half, 8 to 15, is the curses colour plus 8. With
    // only 8 colours, the bright bit is masked off (pc & 7), so PC 14 falls back to COLOR_YELLOW.
    const short sixteen[16] = {COLOR_BLACK,     COLOR_BLUE,        COLOR_GREEN,       COLOR_CYAN,
                               COLOR_RED,       COLOR_MAGENTA,     COLOR_YELLOW,      COLOR_WHITE,
                               COLOR_BLACK + 8, COLOR_BLUE + 8,    COLOR_GREEN + 8,   COLOR_CYAN + 8,
                               COLOR_RED + 8,   COLOR_MAGENTA + 8, COLOR_YELLOW + 8,  COLOR_WHITE + 8};
    for (int pc = 0; pc < 16; pc++) {
        EXPECT_EQ(pc::curses_colour(pc, 16), sixteen[pc]) << pc;
        EXPECT_EQ(pc::curses_colour(pc, 8), sixteen[pc & 7]) << pc;
    }
}

TEST(TerminalColours, PaletteFollowsWhatTheTerminalHas)
{
    struct Case {
        bool has_colours;
        int colours, pairs;
        Palette expected;
    } cases[] = {
        {true, 256, 65536, Palette::sixteen}, {true, 16, 256, Palette::sixteen}, {true, 16, 255, Palette::eight},
        {true, 8, 64, Palette::eight},        {true, 8, 63, Palette::none},      {false, 256, 65536, Palette::none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pc::palette_for(c.has_colours, c.colours, c.pairs), c.expected)
            << c.has_colours << " " << c.colours << " " << c.pairs;
}

// Every foreground and background gets a pair of its own within what the
// palette asks of the terminal, and pair 0, which curses keeps for white on
// black, is light grey on black.
TEST(TerminalColours, EachColourCombinationHasItsOwnPair)
{
    struct Case {
        Palette palette;
        int count, lowest, highest;
    } cases[] = {{Palette::sixteen, 16, 0, 255}, {Palette::eight, 8, 0, 63}};
    for (const Case &c : cases) {
        // A set counts distinct pairs. Reaching count*count proves no two combinations share one,
        // and the GE/LE checks keep each pair in 0..255 or 0..63.
        std::set<short> pairs;
        for (short bg = 0; bg < c.count; bg++)
            for (short fg = 0; fg < c.count; fg++) {
                short pair = pc::colour_pair(fg, bg, c.palette);
                EXPECT_GE(pair, c.lowest);
                EXPECT_LE(pair, c.highest);
                pairs.insert(pair);
            }
        EXPECT_EQ(pairs.size(), size_t(c.count * c.count));
    }
    // White on black maps to pair 0 in both palettes, so curses' default pair needs no setup.
    EXPECT_EQ(pc::colour_pair(COLOR_WHITE, COLOR_BLACK, Palette::sixteen), 0);
    EXPECT_EQ(pc::colour_pair(COLOR_WHITE, COLOR_BLACK, Palette::eight), 0);
}

CellStyle colours(short fg, short bg, Palette palette, attr_t attrs = A_NORMAL)
{
    // CellStyle is {pair, curses attributes, invisible}.
    return {pc::colour_pair(fg, bg, palette), attrs, false};
}

// Monochrome and no-colour cells use pair 0 and carry their look in the attributes alone.
CellStyle plain(attr_t attrs) { return {0, attrs, false}; }
const CellStyle invisible{0, A_NORMAL, true};

TEST(TerminalColours, AttributesBecomeStyles)
{
    // The curses offset of the bright colours, as in the sixteen table above.
    constexpr short bright = 8;
    struct Case {
        const char *what;
        uint8_t attribute;
        bool monochrome;
        Palette palette;
        CellStyle expected;
    } cases[] = {
        {"yellow on blue", 0x1E, false, Palette::sixteen, colours(COLOR_YELLOW + bright, COLOR_BLUE, Palette::sixteen)},
        {"light grey on black", 0x07, false, Palette::sixteen, colours(COLOR_WHITE, COLOR_BLACK, Palette::sixteen)},
        {"brown is curses' yellow, cyan its cyan", 0x36, false, Palette::sixteen,
         colours(COLOR_YELLOW, COLOR_CYAN, Palette::sixteen)},
        {"bit 7 is a bright background", 0xF0, false, Palette::sixteen,
         colours(COLOR_BLACK, COLOR_WHITE + bright, Palette::sixteen)},
        {"eight colours: bright foreground is bold", 0x1E, false, Palette::eight,
         colours(COLOR_YELLOW, COLOR_BLUE, Palette::eight, A_BOLD)},
        {"eight colours: a bright background is the plain one", 0xC1, false, Palette::eight,
         colours(COLOR_BLUE, COLOR_RED, Palette::eight)},
        {"monochrome normal", 0x07, true, Palette::sixteen, plain(A_NORMAL)},
        {"monochrome bright", 0x0F, true, Palette::sixteen, plain(A_BOLD)},
        {"monochrome reverse", 0x70, true, Palette::sixteen, plain(A_REVERSE)},
        {"monochrome bright reverse", 0x78, true, Palette::sixteen, plain(A_REVERSE | A_BOLD)},
        {"monochrome underline", 0x01, true, Palette::sixteen, plain(A_UNDERLINE)},
        {"monochrome bright underline", 0x09, true, Palette::sixteen, plain(A_UNDERLINE | A_BOLD)},
        {"monochrome other colours are normal", 0x1E, true, Palette::sixteen, plain(A_BOLD)},
        {"monochrome 00h is invisible", 0x00, true, Palette::sixteen, invisible},
        {"monochrome 88h is invisible too", 0x88, true, Palette::sixteen, invisible},
        {"no colours: the colour mode is drawn as monochrome", 0x70, false, Palette::none, plain(A_REVERSE)},
    };
    for (const Case &c : cases) {
        // The failure message shows the pair and attributes, since CellStyle has no printer here.
        CellStyle style = pc::style_for_attribute(c.attribute, c.monochrome, c.palette);
        EXPECT_EQ(style, c.expected) << c.what << ": pair " << style.pair << " attrs " << style.attrs;
    }
}

// ---- Cursor and pointer ----------------------------------------------------------

TEST(TerminalCursor, VisibilityAndSizeFollowTheCrtController)
{
    struct Case {
        const char *what;
        // The BiosCursor is {row, col, start line, end line}, and cell_lines is 16 for colour and
        // 14 for monochrome.
        pc::BiosCursor cursor;
        int cell_lines;
        CursorLook expected;
    } cases[] = {
        {"colour underline at boot", {3, 4, 6, 7}, 16, CursorLook::normal},
        {"monochrome underline at boot", {3, 4, 11, 12}, 14, CursorLook::normal},
        {"half the cell is a block", {3, 4, 0, 7}, 16, CursorLook::block},
        {"a full monochrome cell is a block", {3, 4, 0, 13}, 14, CursorLook::block},
        {"bit 5 of the start line hides it", {3, 4, 0x26, 7}, 16, CursorLook::hidden},
        {"the library's cursor-off sets bit 4", {3, 4, 0x16, 7}, 16, CursorLook::hidden},
        {"start 10h with end 1Fh still hidden", {3, 4, 0x10, 0x1F}, 16, CursorLook::hidden},
        {"start below a monochrome cell", {3, 4, 14, 15}, 14, CursorLook::hidden},
        {"start after end", {3, 4, 7, 6}, 16, CursorLook::hidden},
        {"below the screen", {25, 0, 6, 7}, 16, CursorLook::hidden},
        {"right of the screen", {0, 80, 6, 7}, 16, CursorLook::hidden},
        {"bottom right cell", {24, 79, 6, 7}, 16, CursorLook::normal},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pc::cursor_look(c.cursor, c.cell_lines), c.expected) << c.what;
}

TEST(TerminalPointer, MasksKeepThenFlipBits)
{
    struct Case {
        // The result is (cell AND screen mask) XOR cursor mask. 0x1E41 AND 0x77FF gives 0x1641,
        // and XOR 0x7700 gives 0x6141. A zero screen mask shows the cursor mask alone, and FFFFh
        // with 0 leaves the cell untouched.
        uint16_t cell, screen_mask, cursor_mask, expected;
    } cases[] = {
        {0x1E41, 0x77FF, 0x7700, 0x6141}, // the library's pointer: colours inverted, character kept
        {0x0741, 0x0000, 0x0F18, 0x0F18}, // a fixed arrow
        {0x0741, 0xFFFF, 0x0000, 0x0741}, // invisible pointer
    };
    for (const Case &c : cases)
        EXPECT_EQ(pc::pointer_cell(c.cell, c.screen_mask, c.cursor_mask), c.expected) << std::hex << c.cell;
}

// ---- Frames ----------------------------------------------------------------------

class TerminalFrame : public ::testing::Test {
protected:
    // Resets the shared machine, so each test starts with an unwritten screen of 0x0720, the
    // pointer hidden at 12,40 and the driver installed.
    void SetUp() override { pc::test::reset(); }

    // A snapshot read from the machine's memory and mouse state. The tests below check it is never
    // written back.
    static pc::Frame frame() { return pc::capture_frame(pc::machine().memory, pc::machine().mouse); }

    static void mouse_call(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
    {
        // Unused registers are zeroed. AX selects the mouse function: 0Ah sets the text pointer
        // (BX 0 with CX/DX as screen/cursor masks, BX 1 for the hardware pointer), 01h shows it
        // and 02h hides it.
        REGS r{};
        r.x.ax = function;
        r.x.bx = bx;
        r.x.cx = cx;
        r.x.dx = dx;
        pc::machine().mouse.service(r);
    }
};

TEST_F(TerminalFrame, HoldsTheCellsOfTheScreenInEitherMode)
{
    for (uint8_t mode : {3, 7}) {
        SCOPED_TRACE(int(mode));
        // Mode 3 is the colour text mode and mode 7 the monochrome one. Both must fill the same
        // 80x25 cell array.
        pc::test::reset({.video_mode = mode});
        pc::test::set_cell(0, 0, 0x1E41);
        pc::test::set_cell(24, 79, 0x7042);
        pc::Frame f = frame();
        EXPECT_EQ(f.monochrome, mode == 7);
        EXPECT_EQ(f.cells[0], 0x1E41);
        // Cells are row-major, 80 per row, so 24*80+79 = 1999 is the bottom right.
        EXPECT_EQ(f.cells[24 * 80 + 79], 0x7042);
        // A cell never written keeps the reset value 0x0720.
        EXPECT_EQ(f.cells[1], 0x0720);
    }
}

TEST_F(TerminalFrame, CursorComesFromTheBiosAndAHiddenOneHasNoPlace)
{
    REGS r{};
    // INT 10h with AH=02h moves the cursor to row DH, column DL. BH, the page, is 0 from the
    // zeroed REGS.
    r.h.ah = 0x02;
    r.h.dh = 10;
    r.h.dl = 20;
    int86(0x10, &r, &r);
    pc::Frame shown = frame();
    EXPECT_EQ(shown.cursor, CursorLook::normal);
    EXPECT_EQ(shown.cursor_row, 10);
    EXPECT_EQ(shown.cursor_col, 20);

    r.h.ah = 0x01;
    // AH=01h sets the shape. Start 16h has bit 4 set, the cursor-off case from the test above.
    r.h.ch = 0x16;
    r.h.cl = 0x07;
    int86(0x10, &r, &r);
    pc::Frame hidden = frame();
    r.h.ah = 0x02;
    r.h.dh = 3;
    int86(0x10, &r, &r);
    EXPECT_EQ(hidden.cursor, CursorLook::hidden);
    // The second move changes the BIOS position, yet the frame is unchanged, so a hidden cursor's
    // position is not part of the frame.
    EXPECT_EQ(frame(), hidden) << "moving a hidden cursor changes nothing shown";
}

TEST_F(TerminalFrame, PointerIsDrawnOnlyWhileShownAndNeverIntoVideoMemory)
{
    pc::test::set_cell(12, 40, 0x1E41);
    EXPECT_EQ(frame().cells[12 * 80 + 40], 0x1E41) << "hidden after reset";

    // With masks 77FF/7700, the cell at the pointer's reset position 12,40 becomes 0x6141, as in
    // MasksKeepThenFlipBits.
    mouse_call(0x0A, 0, 0x77FF, 0x7700);
    mouse_call(0x01);
    EXPECT_EQ(frame().cells[12 * 80 + 40], 0x6141);
    // Video memory itself still holds 0x1E41, so the pointer exists only in the frame.
    EXPECT_EQ(pc::test::cell(12, 40), 0x1E41);

    pc::test::set_cell(24, 79, 0x1E42);
    pc::machine().mouse.move_to_cell(24, 79);
    pc::Frame moved = frame();
    // After the move, the old cell shows its own contents again.
    EXPECT_EQ(moved.cells[12 * 80 + 40], 0x1E41);
    EXPECT_EQ(moved.cells[24 * 80 + 79], 0x6142);

    mouse_call(0x0A, 1, 6, 7);
    EXPECT_EQ(frame().cells[24 * 80 + 79], 0x6942) << "the hardware pointer exchanges the colours";

    mouse_call(0x02);
    // Hiding (function 02h) returns the cell to its stored value.
    EXPECT_EQ(frame().cells[24 * 80 + 79], 0x1E42);
}

TEST_F(TerminalFrame, NoPointerWithoutADriver)
{
    pc::test::reset({.mouse_installed = false});
    mouse_call(0x01);
    // With no driver, show does nothing, and 12,40, where the pointer sits after reset, stays
    // 0x0720.
    EXPECT_EQ(frame().cells[12 * 80 + 40], 0x0720);
}

} // namespace
