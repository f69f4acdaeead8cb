// The emulated PC: memory, the BIOS video service, the call log and the screen dump.
#include "registers.h"
#include "bios_data.h"
#include "run.h"
#include "display/cp437.h"
#include "screen_capture.h"
#include "screen_dump.h"
#include "testing.h"
#include "video_bios.h"

#include <dos.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using kstest::registers;

// The input is taken by value so tests can pass a registers(...) temporary. Only the output block
// is returned.
REGS call(int number, REGS in)
{
    REGS out{};
    int86(number, &in, &out);
    return out;
}

class Machine : public ::testing::Test {
protected:
    void SetUp() override { pc::test::reset(); }
};

// ---- Start-up and memory ---------------------------------------------------------

TEST_F(Machine, StartsLikeAPcAfterBoot)
{
    // Each mode comes with its video segment and the cursor's start and end lines after boot.
    struct Case {
        uint8_t mode;
        uint16_t segment;
        int start, end;
    } cases[] = {{3, 0xB800, 6, 7}, {7, 0xB000, 11, 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        pc::test::reset({.video_mode = c.mode});
        EXPECT_EQ(pc::test::video_mode(), c.mode);
        // Offsets 0, 1998 and 3998 are cells 0, 999 and 1999, the first, a middle and the last of
        // the 80×25 screen. Each holds a space in attribute 07h.
        for (uint16_t offset : {0, 2 * 999, 2 * 1999})
            EXPECT_EQ(peek(c.segment, offset), 0x0720);
        pc::BiosCursor cursor = pc::test::cursor();
        EXPECT_EQ(cursor.row, 0);
        EXPECT_EQ(cursor.col, 0);
        EXPECT_EQ(cursor.start, c.start);
        EXPECT_EQ(cursor.end, c.end);
    }
}

TEST_F(Machine, AddressesWrapAtOneMegabyteAndWordsWithinTheirSegment)
{
    // The linear address is segment × 16 + offset, kept below 1 MiB: FFFFh × 16 + 10h = 100000h,
    // which wraps to 0.
    EXPECT_EQ(pc::linear(0xB800, 0x0002), 0xB8002u);
    EXPECT_EQ(pc::linear(0xFFFF, 0x0010), 0x00000u);
    EXPECT_EQ(pc::linear(0x0000, 0xFFFF), 0x0FFFFu);

    // The word lands at linear 0, so it reads back through 0000:0000.
    poke(0xFFFF, 0x0010, 0x1234);
    EXPECT_EQ(peek(0x0000, 0x0000), 0x1234);

    // A word at offset FFFFh takes its high byte from offset 0 of the segment.
    poke(0x2000, 0xFFFF, 0xABCD);
    // The low byte CDh goes to 2000:FFFF. The high byte ABh goes to 2000:0000 (linear 20000h), not
    // to 30000h.
    EXPECT_EQ(peek(0x2000, 0x0000) & 0xFF, 0xAB);
    EXPECT_EQ(peek(0x2000, 0xFFFF), 0xABCD);
}

// The block calls move bytes as a string instruction does: the offset wraps
// within its segment, the linear address at 1 MiB, and words of a fill may
// be split by either.
TEST_F(Machine, BlockCallsWrapTheOffsetInItsSegmentAndTheAddressAtOneMegabyte)
{
    // Example, "across both": FFFF:FFFE is FFFF0h + FFFEh = 10FFEEh, which wraps to 0FFEEh. The
    // offset then wraps to 0, giving FFFF0h. Without the offset wrap, the third byte would go to
    // 0FFF0h, the untouched byte.
    struct Case {
        const char *what;
        uint16_t segment, offset;
        uint32_t bytes_at[4]; // the linear address of each byte of the block
        uint32_t untouched;   // a byte beside them, where a wrong wrap would write
    } cases[] = {
        {"inside the segment", 0xB800, 0x0010, {0xB8010, 0xB8011, 0xB8012, 0xB8013}, 0xB8014},
        {"across the segment's end", 0x2000, 0xFFFE, {0x2FFFE, 0x2FFFF, 0x20000, 0x20001}, 0x30000},
        {"odd offset across the segment's end", 0x2000, 0xFFFF, {0x2FFFF, 0x20000, 0x20001, 0x20002}, 0x30000},
        {"across 1 MiB", 0xFFFF, 0x000E, {0xFFFFE, 0xFFFFF, 0x00000, 0x00001}, 0xFFFFD},
        {"across both", 0xFFFF, 0xFFFE, {0x0FFEE, 0x0FFEF, 0xFFFF0, 0xFFFF1}, 0x0FFF0},
    };
    const uint8_t block[4] = {0x11, 0x22, 0x33, 0x44};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pc::test::reset();
        const pc::Memory &memory = pc::machine().memory;
        // The untouched byte is compared with its earlier value rather than assumed to be zero.
        uint8_t before_untouched = memory.read_byte(c.untouched);

        pokeblock(c.segment, c.offset, block, sizeof block);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(memory.read_byte(c.bytes_at[i]), block[i]) << "pokeblock, byte " << i;
        EXPECT_EQ(memory.read_byte(c.untouched), before_untouched) << "pokeblock";
        uint8_t back[4] = {};
        peekblock(c.segment, c.offset, back, sizeof back);
        EXPECT_TRUE(std::equal(back, back + 4, block)) << "peekblock";
        // The word is read low byte first, so 11h and 22h give 2211h.
        EXPECT_EQ(peek(c.segment, c.offset), 0x2211) << "peek";

        // Two words of BBAAh write the bytes AA BB AA BB, and each byte follows the same wrap.
        pokefill(c.segment, c.offset, 0xBBAA, 2);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(memory.read_byte(c.bytes_at[i]), i % 2 ? 0xBB : 0xAA) << "pokefill, byte " << i;
        EXPECT_EQ(memory.read_byte(c.untouched), before_untouched) << "pokefill";

        // The low byte 66h goes first. At an odd offset the two bytes fall on either side of the
        // segment's end.
        poke(c.segment, c.offset, 0x5566);
        EXPECT_EQ(memory.read_byte(c.bytes_at[0]), 0x66) << "poke";
        EXPECT_EQ(memory.read_byte(c.bytes_at[1]), 0x55) << "poke";
    }
}

// ---- The video BIOS ----------------------------------------------------------------

// A cell's offset wraps within the video segment as the page's offsets do,
// its attribute too: a cell at the segment's last offset has its attribute
// at offset 0. The BIOS writes it there, and the screen is read from there.
TEST_F(Machine, BiosCellsWrapWithinTheVideoSegment)
{
    // Example: page start FF61h plus 2 × 79 gives offset FFFFh. The character is at B8000h + FFFFh
    // = C7FFFh, and the attribute wraps to offset 0, which is B8000h.
    struct Case {
        const char *what;
        uint8_t mode;
        uint16_t page_start;
        int row, col;
        uint32_t character_at, attribute_at;
    } cases[] = {
        {"first cell", 3, 0x0000, 0, 0, 0xB8000, 0xB8001},
        {"a page that wraps between rows", 3, 0xFF00, 2, 0, 0xB8040, 0xB8041},
        {"a cell at the segment's last offset", 3, 0xFF61, 0, 79, 0xC7FFF, 0xB8000},
        {"the same in monochrome", 7, 0xFF61, 0, 79, 0xBFFFF, 0xB0000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pc::test::reset({.video_mode = c.mode});
        pc::Memory &memory = pc::machine().memory;
        // This sets the display page's start offset in the BIOS data area.
        memory.write_word(pc::bda::page_start, c.page_start);
        // This records the byte just past the character, so the test can check a wrapped attribute
        // did not land there.
        uint8_t next_segment = memory.read_byte(c.character_at + 1);
        // Function 06h with AL 0 blanks the one cell in attribute 4Eh.
        call(0x10, registers(0x0600, 0x4E00, static_cast<uint16_t>(c.row << 8 | c.col),
                             static_cast<uint16_t>(c.row << 8 | c.col)));
        EXPECT_EQ(memory.read_byte(c.character_at), ' ');
        EXPECT_EQ(memory.read_byte(c.attribute_at), 0x4E);
        // This check applies only to the cases whose attribute wrapped to the segment's start.
        if (c.attribute_at != c.character_at + 1) {
            EXPECT_EQ(memory.read_byte(c.character_at + 1), next_segment) << "the next segment is left alone";
        }
        EXPECT_EQ(pc::test::cell(c.row, c.col), 0x4E20);
        std::istringstream dump(pc::test::dump());
        std::string line;
        // The dump has 25 character lines and an empty line, then one attribute line per row.
        // Reading 27 + row lines stops on that row's attribute line, where each cell takes two
        // lower-case hex digits.
        for (int i = 0; i <= 26 + c.row; i++)
            std::getline(dump, line);
        EXPECT_EQ(line.substr(2 * static_cast<size_t>(c.col), 2), "4e") << "the dump's attribute";
    }
}

TEST_F(Machine, VideoModeReadGivesModeColumnsAndPage)
{
    // Function 0Fh returns the mode in AL, the number of columns in AH and the active page in BH.
    REGS out = call(0x10, registers(0x0F00));
    EXPECT_EQ(out.h.al, 3);
    EXPECT_EQ(out.h.ah, 80);
    EXPECT_EQ(out.h.bh, 0);
}

TEST_F(Machine, CursorPositionAndShapeAreKeptPerPageInTheBiosDataArea)
{
    // DX 0C22h is row 12, column 34. BH picks the page.
    call(0x10, registers(0x0200, 0x0000, 0, 0x0C22)); // page 0: row 12, column 34
    call(0x10, registers(0x0200, 0x0300, 0, 0x0102)); // page 3
    call(0x10, registers(0x0100, 0, 0x0D0E));
    EXPECT_EQ(pc::machine().memory.read_word(pc::bda::cursor_position), 0x0C22);
    // Positions are one word per page, so page 3's is 6 bytes past page 0's.
    EXPECT_EQ(pc::machine().memory.read_word(pc::bda::cursor_position + 6), 0x0102);
    EXPECT_EQ(pc::machine().memory.read_word(pc::bda::cursor_shape), 0x0D0E);

    // Function 03h returns the position in DH, DL and the shape in CH, CL.
    REGS page0 = call(0x10, registers(0x0300, 0x0000));
    EXPECT_EQ(page0.h.dh, 12);
    EXPECT_EQ(page0.h.dl, 34);
    EXPECT_EQ(page0.h.ch, 0x0D);
    EXPECT_EQ(page0.h.cl, 0x0E);
    REGS page3 = call(0x10, registers(0x0300, 0x0300));
    EXPECT_EQ(page3.x.dx, 0x0102);
}

TEST_F(Machine, OtherFunctionsAndInterruptsChangeNothing)
{
    std::string before = pc::test::dump();
    // These are video functions 04h, 0Bh, 10h, 1Ah and 4Fh, along with services of interrupts 21h,
    // 13h and 16h.
    for (auto [number, ax] : {std::pair{0x10, 0x0400}, {0x10, 0x0B00}, {0x10, 0x1007}, {0x10, 0x1A02},
                              {0x10, 0x4F00}, {0x21, 0xFF00}, {0x13, 0x0000}, {0x16, 0x0100}}) {
        REGS in = registers(static_cast<uint16_t>(ax), 0x1111, 0x2222, 0x3333);
        REGS out = call(number, in);
        // Each of these calls must return every register as it went in and change nothing on
        // screen.
        EXPECT_EQ(out.x.ax, in.x.ax) << std::hex << number << " " << ax;
        EXPECT_EQ(out.x.bx, in.x.bx);
        EXPECT_EQ(out.x.cx, in.x.cx);
        EXPECT_EQ(out.x.dx, in.x.dx);
    }
    EXPECT_EQ(pc::test::dump(), before);
}

// A screen whose cell at (r, c) holds character 'A' + r in attribute c.
void fill_with_rows()
{
    // Column 10 thus holds C to G with attribute 0Ah on rows 2 to 6, and row 1 holds B, which the
    // scroll tests rely on.
    for (int r = 0; r < 25; r++)
        for (int c = 0; c < 80; c++)
            pc::test::set_cell(r, c, static_cast<uint16_t>(c << 8 | ('A' + r)));
}

std::string column_text(int col, int from_row, int to_row)
{
    // The result is the low (character) byte of each cell from from_row to to_row inclusive.
    std::string text;
    for (int r = from_row; r <= to_row; r++)
        text += static_cast<char>(pc::test::cell(r, col) & 0xFF);
    return text;
}

TEST_F(Machine, ScrollMovesTheRectangleAndBlanksWhatComesIn)
{
    // Example: rows 2 to 6 hold CDEFG. Up one gives DEFG plus a blank, and down one gives a blank
    // plus CDEF. A count of 0, or one larger than the 5 rows, blanks them all.
    struct Case {
        const char *what;
        uint8_t function, lines;
        std::string rows_2_to_6; // column 10
    } cases[] = {
        {"up one", 0x06, 1, "DEFG "},
        {"up two", 0x06, 2, "EFG  "},
        {"down one", 0x07, 1, " CDEF"},
        {"zero blanks all", 0x06, 0, "     "},
        {"more than the height blanks all", 0x07, 9, "     "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fill_with_rows();
        // Rows 2 to 6, columns 10 to 20, blanks in 4Eh.
        call(0x10, registers(static_cast<uint16_t>(c.function << 8 | c.lines), 0x4E00, 0x020A, 0x0614));
        EXPECT_EQ(column_text(10, 2, 6), c.rows_2_to_6);
        EXPECT_EQ(column_text(9, 2, 6), "CDEFG") << "left of the rectangle";
        EXPECT_EQ(column_text(21, 2, 6), "CDEFG") << "right of the rectangle";
        EXPECT_EQ(pc::test::cell(1, 10), 0x0A00 | 'B') << "above";
        EXPECT_EQ(pc::test::cell(7, 10), 0x0A00 | 'H') << "below";
        // Each blank that comes in carries BH's attribute 4Eh.
        for (int r = 2; r <= 6; r++)
            if ((pc::test::cell(r, 10) & 0xFF) == ' ') {
                EXPECT_EQ(pc::test::cell(r, 10) >> 8, 0x4E);
            }
    }
}

TEST_F(Machine, ScrollRectangleBeyondTheScreenIsPulledBack)
{
    fill_with_rows();
    // This zeroes the rest of the video segment past the 4000 bytes of the 80×25 page, so any
    // write beyond the screen shows up.
    for (uint32_t offset = 4000; offset < 0x8000; offset += 2)
        poke(0xB800, static_cast<uint16_t>(offset), 0);
    std::vector<uint16_t> before = pc::test::screen_cells();
    // The rectangle is cut down to rows 23 to 24 and columns 0 to 79. Up one moves row 24's Y onto
    // row 23 and blanks row 24.
    call(0x10, registers(0x0601, 0x0700, 0x1700, 0xFFFF)); // rows 23 to 255, columns 0 to 255
    EXPECT_EQ(column_text(0, 23, 24), "Y ");
    EXPECT_EQ(column_text(79, 23, 24), "Y ");
    for (uint32_t offset = 4000; offset < 0x8000; offset += 2)
        ASSERT_EQ(peek(0xB800, static_cast<uint16_t>(offset)), 0) << offset;
    std::vector<uint16_t> after = pc::test::screen_cells();
    // Rows 0 to 22, outside the rectangle, are unchanged.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 23 * 80, after.begin()));
}

// A display page that starts near the end of its segment: its cells wrap to
// the segment's start one by one, and scrolling moves each where it lies.
TEST_F(Machine, ScrollOfAPageThatWrapsItsSegmentMovesEveryCell)
{
    pc::Machine &machine = pc::machine();
    // With the page at FF00h, row 1 starts at FFA0h. Its column 48 lands at FFA0h + 60h = 10000h,
    // which wraps to offset 0.
    machine.memory.write_word(pc::bda::page_start, 0xFF00);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 80; c++)
            pc::test::set_cell(r, c, static_cast<uint16_t>(0x1000 * r + c));
    // DX 034Fh is row 3, column 79, so the rectangle covers the four filled rows.
    call(0x10, registers(0x0601, 0x4E00, 0x0000, 0x034F)); // rows 0 to 3, up one
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 80; c++)
            ASSERT_EQ(pc::test::cell(r, c), 0x1000 * (r + 1) + c) << r << "," << c;
    for (int c = 0; c < 80; c++)
        ASSERT_EQ(pc::test::cell(3, c), 0x4E20) << c;
    // Row 0 now holds what was row 1, and it still starts at FF00h.
    EXPECT_EQ(peek(0xB800, 0xFF00), 0x1000) << "row 0 starts where the page does";
}

// ---- The call log and the dump ------------------------------------------------------

TEST_F(Machine, CallLogKeepsEveryInterruptWithItsRegisters)
{
    call(0x10, registers(0x0F00));
    call(0x33, registers(0x0003));
    // The call log keeps even an interrupt the machine does not serve.
    call(0x99, registers(0x1234, 0x5678));
    auto calls = pc::test::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].number, 0x10);
    EXPECT_EQ(calls[1].number, 0x33);
    EXPECT_EQ(calls[2].number, 0x99);
    EXPECT_EQ(calls[2].in.x.ax, 0x1234);
    EXPECT_EQ(calls[2].in.x.bx, 0x5678);
    // calls_of keeps only the calls with the given number.
    EXPECT_EQ(pc::test::calls_of(0x33).size(), 1u);
    pc::test::clear_calls();
    EXPECT_TRUE(pc::test::calls().empty());
}

TEST_F(Machine, DumpHoldsCharactersAttributesAndTheCursor)
{
    // set_cell takes the attribute in the high byte and the character in the low.
    pc::test::set_cell(0, 0, 0x1FDA); // ┌ white on blue
    pc::test::set_cell(0, 1, 0x7900); // code 0 shows as a blank
    pc::test::set_cell(0, 2, 0x0741);
    pc::test::set_cell(24, 79, 0xCE01); // ☺
    call(0x10, registers(0x0200, 0, 0, 0x0507));
    // CX 2007h sets start 20h and end 07h; the dump prints these in decimal as 32 and 7.
    call(0x10, registers(0x0100, 0, 0x2000 | 0x0007));

    std::istringstream dump(pc::test::dump());
    std::vector<std::string> lines;
    for (std::string line; std::getline(dump, line);)
        lines.push_back(line);
    // There are 25 character lines, one empty line, 25 attribute lines and the cursor line, which
    // makes 52.
    ASSERT_EQ(lines.size(), 52u);
    // ┌ takes three bytes of UTF-8, so five bytes cover ┌, the blank shown for code 0, and A.
    EXPECT_EQ(lines[0].substr(0, 5), "┌ A");
    EXPECT_EQ(lines[24], std::string(79, ' ') + "☺");
    EXPECT_EQ(lines[25], "");
    EXPECT_EQ(lines[26].size(), 160u);
    // The fourth cell was never set and keeps the boot attribute 07h.
    EXPECT_EQ(lines[26].substr(0, 8), "1f790707");
    // The last four hex digits are the attributes of cells 78 and 79.
    EXPECT_EQ(lines[50].substr(156), "07ce");
    EXPECT_EQ(lines[51], "cursor 5 7 32 7");
}

TEST_F(Machine, DumpReadsBackIntoTheSameScreen)
{
    // Every cell gets a different word, so the round trip covers many character and attribute
    // values.
    for (int i = 0; i < 25 * 80; i++)
        pc::test::set_cell(i / 80, i % 80, static_cast<uint16_t>((i * 7919) & 0xFFFF));
    // The cursor goes to row 18h and column 17h on page 0.
    call(0x10, registers(0x0200, 0, 0, 0x1817));
    call(0x10, registers(0x0100, 0, 0x0E0F));
    std::string dump = pc::test::dump();

    pc::Screen image = pc::parse_screen_dump(dump);
    EXPECT_EQ(image.cursor.row, 0x18);
    EXPECT_EQ(image.cursor.col, 0x17);
    EXPECT_EQ(image.cursor.start, 0x0E);
    EXPECT_EQ(image.cursor.end, 0x0F);
    // The screen is loaded into a freshly reset machine, so the matching dump must come from the
    // image alone.
    pc::test::reset();
    pc::load_screen(pc::machine().memory, image);
    EXPECT_EQ(pc::test::dump(), dump);
}

TEST_F(Machine, DumpNamesTheMonochromeModeAndReadsItBack)
{
    // Only monochrome mode 7 adds a line after the cursor line, making 53 lines in place of 52.
    struct Case {
        const char *what;
        uint8_t mode;
        size_t lines;
        const char *last_line;
    } cases[] = {
        {"the colour mode has no mode line", 3, 52, "cursor 0 0 6 7"},
        {"the monochrome mode says so after the cursor", 7, 53, "mode 7"},
    };
    for (const Case &c : cases) {
        pc::test::reset({.video_mode = c.mode});
        pc::test::set_cell(2, 3, 0x7041);
        std::string dump = pc::test::dump();
        std::vector<std::string> lines = kstest::lines_of(dump);
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        EXPECT_EQ(lines.back(), c.last_line) << c.what;

        pc::Screen image = pc::parse_screen_dump(dump);
        EXPECT_EQ(image.mode, c.mode) << c.what;
        // Cell (2, 3) is at index 2 × 80 + 3 in the image's cell list.
        EXPECT_EQ(image.cells[2 * 80 + 3], 0x7041) << c.what;
        // The reset uses the same mode, so the dump after loading can match the original.
        pc::test::reset({.video_mode = c.mode});
        pc::load_screen(pc::machine().memory, image);
        EXPECT_EQ(pc::test::dump(), dump) << c.what << ": read back and dumped again";
    }
}

TEST(ScreenDumpReading, AModeLineOfThreeIsTheColourMode)
{
    pc::test::reset({.video_mode = 7});
    std::string monochrome = pc::test::dump();
    // The monochrome dump ends with "mode 7\n". Cutting the last two bytes and appending "3\n"
    // gives a "mode 3" line.
    std::string colour = monochrome.substr(0, monochrome.size() - 2) + "3\n";
    EXPECT_EQ(pc::parse_screen_dump(colour).mode, 3);
}

TEST(ScreenDumpReading, MalformedDumpsAreRefusedWithTheLineNamed)
{
    pc::test::reset();
    std::string good = pc::test::dump();
    auto with_line = [&](int number, const std::string &line) {
        std::string text = good;
        size_t start = 0;
        for (int i = 0; i < number; i++)
            start = text.find('\n', start) + 1;
        return text.replace(start, text.find('\n', start) - start, line);
    };
    // Euro and emoji are well-formed UTF-8 but have no code page 437 character. A cut sequence (E2
    // 82) or an overlong one (C1 81) is treated as a malformed character count instead.
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", "expected 52 lines, found 0"},
        {good.substr(0, good.size() - 1), "the last line has no line feed"},
        {with_line(3, std::string(79, ' ')), "line 4: expected 80 characters of code page 437"},
        {with_line(3, std::string(80, ' ') + "x"), "line 4: expected 80 characters of code page 437"},
        {with_line(0, "\xE2\x82\xAC" + std::string(79, ' ')), "line 1: a character that code page 437 does not have"},
        {with_line(0, "\xF0\x9F\x98\x80" + std::string(79, ' ')),
         "line 1: a character that code page 437 does not have"},
        {with_line(0, "\xE2\x82" + std::string(79, ' ')), "line 1: expected 80 characters of code page 437"},
        {with_line(0, "\xC1\x81" + std::string(79, ' ')), "line 1: expected 80 characters of code page 437"},
        {with_line(25, "x"), "line 26: expected an empty line"},
        {with_line(30, std::string(159, '0')), "line 31: expected 80 attributes of two hex digits"},
        {with_line(30, "zz" + std::string(158, '0')), "line 31: expected 80 attributes of two hex digits"},
        {with_line(51, "cursor 1 2 3"), "line 52: expected \"cursor ROW COL START END\""},
        {with_line(51, "cursor 1 2 3 256"), "line 52: expected \"cursor ROW COL START END\""},
        {with_line(51, "cursor 1 2 3 4 5"), "line 52: expected \"cursor ROW COL START END\""},
        {good + "mode 5\n", "line 53: expected \"mode 3\" or \"mode 7\""},
        {good + "\n", "line 53: expected \"mode 3\" or \"mode 7\""},
        {good + "mode 7\nmode 7\n", "expected 52 lines, found 54"},
    };
    // Each text must throw a ScreenDumpError whose message matches exactly.
    for (const Case &c : cases) {
        try {
            pc::parse_screen_dump(c.text);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const pc::ScreenDumpError &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Cp437, GlyphsOfTheLineDrawingAndControlRanges)
{
    // Code 0 shows as a space and the control codes as their glyphs (☺, ⌂), which is how the dump
    // writes them.
    EXPECT_EQ(pc::cp437_to_utf8(0x00), " ");
    EXPECT_EQ(pc::cp437_to_utf8(0x01), "☺");
    EXPECT_EQ(pc::cp437_to_utf8(0x41), "A");
    EXPECT_EQ(pc::cp437_to_utf8(0x7F), "⌂");
    EXPECT_EQ(pc::cp437_to_utf8(0xB3), "│");
    EXPECT_EQ(pc::cp437_to_utf8(0xC9), "╔");
    EXPECT_EQ(pc::cp437_to_utf8(0xDB), "█");
    EXPECT_EQ(pc::cp437_to_utf8(0xE1), "ß");
}

} // namespace
