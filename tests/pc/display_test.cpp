// What every view shows of the machine: screens taken from a headless
// machine, and the rules for colours, the cursor and the pointer.
#include "display/cell_look.h"
#include "screen_capture.h"
#include "testing.h"

#include <dos.h>
#include <gtest/gtest.h>


namespace {

using pc::CellLook;
using pc::Palette;

// ---- Colours ---------------------------------------------------------------------

TEST(DisplayColours, PaletteFollowsWhatTheDisplayHas)
{
    // Each case gives the number of colours the display reports and the palette expected on both
    // sides of each border: 256 and 16 give sixteen colours, 15 and 8 give eight, and 7 and 0 give
    // none.
    struct Case {
        int colours;
        Palette expected;
    } cases[] = {{256, Palette::sixteen}, {16, Palette::sixteen}, {15, Palette::eight},
                 {8, Palette::eight},     {7, Palette::none},     {0, Palette::none}};
    for (const Case &c : cases)
        EXPECT_EQ(pc::palette_for(c.colours), c.expected) << c.colours;
}

// A look with the given foreground and background, an optional bold, and every other flag off.
CellLook colours(int8_t fg, int8_t bg, bool bold = false)
{
    return {fg, bg, bold, false, false, false};
}

// The monochrome adapter's looks in light grey on black.
CellLook plain(bool bold, bool underline = false, bool reverse = false)
{
    // Light grey (7) on black (0). The three flags go in the order bold, underline, reverse, and
    // the last flag, the one `invisible` sets, stays off.
    return {7, 0, bold, underline, reverse, false};
}

// Grey on black with only the last flag set. Monochrome attributes 00h and 88h must both give
// this.
const CellLook invisible{7, 0, false, false, false, true};

TEST(DisplayColours, AttributesBecomeLooks)
{
    // In the colour cases the low nibble of the attribute is the foreground and the high nibble
    // the background, so 0x1E is 14 on 1 and 0xF0 is 0 on 15.
    struct Case {
        const char *what;
        uint8_t attribute;
        bool monochrome;
        Palette palette;
        CellLook expected;
    } cases[] = {
        {"yellow on blue", 0x1E, false, Palette::sixteen, colours(14, 1)},
        {"light grey on black", 0x07, false, Palette::sixteen, colours(7, 0)},
        {"brown on cyan", 0x36, false, Palette::sixteen, colours(6, 3)},
        {"bit 7 is a bright background", 0xF0, false, Palette::sixteen, colours(0, 15)},
        {"eight colours: bright foreground is bold", 0x1E, false, Palette::eight, colours(6, 1, true)},
        {"eight colours: a bright background is the plain one", 0xC1, false, Palette::eight, colours(1, 4)},
        {"monochrome normal", 0x07, true, Palette::sixteen, plain(false)},
        {"monochrome bright", 0x0F, true, Palette::sixteen, plain(true)},
        {"monochrome reverse", 0x70, true, Palette::sixteen, plain(false, false, true)},
        {"monochrome bright reverse", 0x78, true, Palette::sixteen, plain(true, false, true)},
        {"monochrome underline", 0x01, true, Palette::sixteen, plain(false, true)},
        {"monochrome bright underline", 0x09, true, Palette::sixteen, plain(true, true)},
        {"monochrome other colours are normal", 0x1E, true, Palette::sixteen, plain(true)},
        {"monochrome 00h is invisible", 0x00, true, Palette::sixteen, invisible},
        {"monochrome 88h is invisible too", 0x88, true, Palette::sixteen, invisible},
        {"no colours: the colour mode is drawn as monochrome in the display's own colours", 0x70, false,
         Palette::none, {-1, -1, false, false, true, false}},
    };
    for (const Case &c : cases) {
        // With eight colours a bright foreground loses its high bit and turns bold, so 0x1E gives
        // 6 on 1 with bold, and the background 12 of 0xC1 becomes 4. With no palette, 0x70 keeps
        // only reverse and leaves both colours at -1.
        CellLook look = pc::look_for_attribute(c.attribute, c.monochrome, c.palette);
        // The colours are cast to int because they are int8_t, which a stream would print as
        // characters.
        EXPECT_EQ(look, c.expected) << c.what << ": " << int(look.foreground) << " on " << int(look.background);
    }
}

// ---- Cursor and pointer ----------------------------------------------------------

// What a view with only a normal and a block cursor (the terminal) shows,
// taken from the same scan lines that the views which draw pixels draw: a
// block where they cover half the mode's cell or more.
TEST(DisplayCursor, VisibilityAndSizeFollowTheCrtController)
{
    // Folds shown_cursor and block_cursor into one value, so one comparison checks each case.
    enum Look { hidden, normal, block };
    struct Case {
        const char *what;
        // Row, column, start line and end line, as the BIOS keeps them. In mode 7 the lines run 0
        // to 13, so a start of 14 falls below the cell, while mode 3 still shows it.
        pc::BiosCursor cursor;
        uint8_t mode;
        Look expected;
    } cases[] = {
        {"colour underline at boot", {3, 4, 6, 7}, 3, normal},
        {"monochrome underline at boot", {3, 4, 11, 12}, 7, normal},
        {"half the cell is a block", {3, 4, 0, 7}, 3, block},
        {"a CGA cursor of five lines in eight is a block, as drawn", {3, 4, 3, 7}, 3, block},
        {"a CGA cursor of four lines in eight is not", {3, 4, 4, 7}, 3, normal},
        {"a full monochrome cell is a block", {3, 4, 0, 13}, 7, block},
        {"half the monochrome cell is a block", {3, 4, 7, 13}, 7, block},
        {"bit 5 of the start line hides it", {3, 4, 0x26, 7}, 3, hidden},
        {"the library's cursor-off sets bit 4", {3, 4, 0x16, 7}, 3, hidden},
        {"start 10h with end 1Fh still hidden", {3, 4, 0x10, 0x1F}, 3, hidden},
        {"start below a monochrome cell", {3, 4, 14, 15}, 7, hidden},
        {"the same lines in a colour cell", {3, 4, 14, 15}, 3, normal},
        {"start after end", {3, 4, 7, 6}, 3, hidden},
        {"below the screen", {25, 0, 6, 7}, 3, hidden},
        {"right of the screen", {0, 80, 6, 7}, 3, hidden},
        {"bottom right cell", {24, 79, 6, 7}, 3, normal},
    };
    for (const Case &c : cases) {
        pc::Screen screen;
        screen.cursor = c.cursor;
        screen.mode = c.mode;
        std::optional<pc::ShownCursor> shown = screen.shown_cursor();
        Look look = !shown ? hidden : screen.block_cursor() ? block : normal;
        EXPECT_EQ(look, c.expected) << c.what;
        // When the cursor is shown, its place must be the BIOS's own and its lines those that
        // vga_cursor_lines gives, so the terminal and the pixel views agree.
        if (shown) {
            EXPECT_EQ(shown->row, c.cursor.row) << c.what;
            EXPECT_EQ(shown->col, c.cursor.col) << c.what;
            EXPECT_EQ(shown->lines, pc::vga_cursor_lines(c.cursor)) << c.what << ": the lines the pixels show";
        }
    }
}

TEST(DisplayCursor, ScanLinesOfAVgaCell)
{
    // Lines in the eight of a CGA cell are spread over sixteen, so 6–7 land on 14–15 and 4–7 on
    // 9–15. Lines such as 13–14 are kept as they are, and an end of 1Fh is cut to 15.
    struct Case {
        const char *what;
        pc::BiosCursor cursor;
        std::optional<pc::ScanLines> expected;
    } cases[] = {
        {"the CGA underline lands on the last two lines", {3, 4, 6, 7}, pc::ScanLines{14, 15}},
        {"a CGA block fills the cell", {3, 4, 0, 7}, pc::ScanLines{1, 15}},
        {"a CGA half block is scaled", {3, 4, 4, 7}, pc::ScanLines{9, 15}},
        {"VGA lines are taken as they are", {3, 4, 13, 14}, pc::ScanLines{13, 14}},
        {"an end below the cell is cut", {3, 4, 12, 0x1F}, pc::ScanLines{12, 15}},
        {"bit 5 of the start line hides it", {3, 4, 0x26, 7}, std::nullopt},
        {"start after end", {3, 4, 14, 12}, std::nullopt},
        {"below the screen", {25, 0, 6, 7}, std::nullopt},
        {"right of the screen", {0, 80, 6, 7}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pc::vga_cursor_lines(c.cursor), c.expected) << c.what;
}

TEST(DisplayPointer, MasksKeepThenFlipBits)
{
    struct Case {
        // The cell is ANDed with the screen mask and the result XORed with the cursor mask. For
        // example, 0x1E41 & 0x77FF is 0x1641, and 0x1641 ^ 0x7700 is 0x6141.
        uint16_t cell, screen_mask, cursor_mask, expected;
    } cases[] = {
        {0x1E41, 0x77FF, 0x7700, 0x6141}, // the library's pointer: colours inverted, character kept
        {0x0741, 0x0000, 0x0F18, 0x0F18}, // a fixed arrow
        {0x0741, 0xFFFF, 0x0000, 0x0741}, // invisible pointer
    };
    for (const Case &c : cases)
        EXPECT_EQ(pc::pointer_cell(c.cell, c.screen_mask, c.cursor_mask), c.expected) << std::hex << c.cell;
}

// ---- Screens as a view takes them ------------------------------------------------

class DisplayScreen : public ::testing::Test {
protected:
    void SetUp() override { pc::test::reset(); }

    // Passing the mouse draws a shown pointer. capture_screen without it gives the dump's screen.
    static pc::Screen frame() { return pc::capture_screen(pc::machine().memory, pc::machine().mouse); }

    // Calls the driver's service directly, with AX as the function and BX, CX and DX as its
    // arguments. Function 0Ah sets the text pointer (BX 0 with screen and cursor masks, BX 1 with
    // scan lines), 01h shows it and 02h hides it.
    static void mouse_call(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
    {
        REGS r{};
        r.x.ax = function;
        r.x.bx = bx;
        r.x.cx = cx;
        r.x.dx = dx;
        pc::machine().mouse.service(r);
    }
};

TEST_F(DisplayScreen, HoldsTheCellsOfTheScreenInEitherMode)
{
    for (uint8_t mode : {3, 7}) {
        SCOPED_TRACE(int(mode));
        pc::test::reset({.video_mode = mode});
        pc::test::set_cell(0, 0, 0x1E41);
        pc::test::set_cell(24, 79, 0x7042);
        pc::Screen f = frame();
        EXPECT_EQ(f.monochrome(), mode == 7);
        EXPECT_EQ(f.mode, mode);
        EXPECT_EQ(f.cell(0, 0), 0x1E41);
        EXPECT_EQ(f.cell(24, 79), 0x7042);
        // A cell never written is the light grey blank 0x0720 that reset leaves.
        EXPECT_EQ(f.cell(0, 1), 0x0720);
        EXPECT_EQ(pc::capture_screen(pc::machine().memory), f) << "no pointer shown: as the dump takes it";
    }
}

TEST_F(DisplayScreen, CursorComesFromTheBiosAndAHiddenOneHasNoPlace)
{
    REGS r{};
    r.h.ah = 0x02;
    r.h.dh = 10;
    r.h.dl = 20;
    int86(0x10, &r, &r);
    pc::Screen shown = frame();
    EXPECT_EQ(shown.cursor, (pc::BiosCursor{10, 20, 6, 7}));
    EXPECT_EQ(shown.shown_cursor(), (pc::ShownCursor{10, 20, {14, 15}}));

    // Function 01h sets start line CH and end line CL. 16h has bit 4 set, which hides the cursor,
    // as in the cases above.
    r.h.ah = 0x01;
    r.h.ch = 0x16;
    r.h.cl = 0x07;
    int86(0x10, &r, &r);
    pc::Screen hidden = frame();
    r.h.ah = 0x02;
    r.h.dh = 3;
    int86(0x10, &r, &r);
    pc::Screen moved = frame();
    EXPECT_FALSE(hidden.shown_cursor().has_value());
    EXPECT_FALSE(moved.shown_cursor().has_value()) << "moving a hidden cursor changes nothing shown";
    EXPECT_EQ(moved.cells, hidden.cells);
    EXPECT_EQ(moved.cursor.row, 3) << "though the BIOS keeps its place, which the dump writes";
}

TEST_F(DisplayScreen, PointerIsDrawnOnlyWhileShownAndNeverIntoVideoMemory)
{
    // After reset the pointer sits at row 12, column 40, which is why this cell is watched.
    pc::test::set_cell(12, 40, 0x1E41);
    EXPECT_EQ(frame().cell(12, 40), 0x1E41) << "hidden after reset";

    // The software pointer's masks turn the frame's cell into 0x6141, while video memory and the
    // dump's capture keep 0x1E41.
    mouse_call(0x0A, 0, 0x77FF, 0x7700);
    mouse_call(0x01);
    EXPECT_EQ(frame().cell(12, 40), 0x6141);
    EXPECT_EQ(pc::test::cell(12, 40), 0x1E41);
    EXPECT_EQ(pc::capture_screen(pc::machine().memory).cell(12, 40), 0x1E41) << "the dump's screen has no pointer";

    pc::test::set_cell(24, 79, 0x1E42);
    // Moving the pointer must restore the cell at 12,40 and draw over 24,79 instead.
    pc::machine().mouse.move_to_cell(24, 79);
    pc::Screen moved = frame();
    EXPECT_EQ(moved.cell(12, 40), 0x1E41);
    EXPECT_EQ(moved.cell(24, 79), 0x6142);

    // BX 1 selects the hardware pointer. It gives 0x6942, which is 1Eh with the bits of 77h
    // flipped, where the software masks also cleared bits 3 and 7 and gave 0x6142.
    mouse_call(0x0A, 1, 6, 7);
    EXPECT_EQ(frame().cell(24, 79), 0x6942) << "the hardware pointer exchanges the colours";

    mouse_call(0x02);
    EXPECT_EQ(frame().cell(24, 79), 0x1E42);
}

TEST_F(DisplayScreen, NoPointerWithoutADriver)
{
    // With no driver installed, the show call must leave 12,40, where a driver would put the
    // pointer, as it is.
    pc::test::reset({.mouse_installed = false});
    mouse_call(0x01);
    EXPECT_EQ(frame().cell(12, 40), 0x0720);
}

} // namespace
