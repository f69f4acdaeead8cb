// The text cursor, character and formatted output, tabs, clipping, line feeds
// and scrolling.
#include "fixture.h"

#include <string>

namespace {

using kstest::cell;
using kstest::saved;

class Text : public kstest::LibraryTest {};

std::string saved_text(const WINDOW *wn, int row, int col, int count)
{
    // Collects only the character bytes of count cells of one row of the window's buffer, starting
    // at col.
    std::string text;
    for (int c = col; c < col + count; c++)
        text += static_cast<char>(saved(wn, row, c) & 0xFF);
    return text;
}

TEST_F(Text, FirstCharactersGoInsideTheFrameAfterTheMargin)
{
    WINDOW *wn = wn_make(2, 10, 5, 20);
    wn_wnclr(wn, 0x1E);
    wn_pchar(wn, 'h');
    wn_pchar(wn, 'i');
    // The frame takes column 0 and the margin column 1, so text starts at window column 2; on the
    // screen that is 3,12 for a window at 2,10.
    EXPECT_EQ(saved(wn, 1, 2), cell(0x1E, 'h'));
    EXPECT_EQ(saved(wn, 1, 3), cell(0x1E, 'i'));
    wn_dsply(wn);
    EXPECT_EQ(pc::test::cell(3, 12), cell(0x1E, 'h'));
    EXPECT_EQ(pc::test::cell(3, 13), cell(0x1E, 'i'));
}

TEST_F(Text, LineFeedsAdvanceThenScrollOnTheLastLine)
{
    WINDOW *wn = wn_make(0, 0, 5, 20);
    wn_margin(wn, 2);
    wn_printf(wn, "a\n");
    EXPECT_EQ(wn->line, 1);
    EXPECT_EQ(wn->csr->col, 2);
    wn_printf(wn, "b\n");
    EXPECT_EQ(wn->line, 2);
    wn_printf(wn, "c\n");
    EXPECT_EQ(wn->line, 2) << "the last line stays the output line";
    EXPECT_EQ(wn->csr->col, 2);
    EXPECT_EQ(saved_text(wn, 1, 3, 1), "b");
    EXPECT_EQ(saved_text(wn, 2, 3, 1), "c");
    EXPECT_EQ(saved_text(wn, 3, 3, 1), " ");
}

TEST_F(Text, ThreeRowWindowScrollsItsOnlyLineEveryTime)
{
    WINDOW *wn = wn_make(0, 0, 3, 10);
    wn_dsply(wn);
    wn_printf(wn, "abc");
    pc::test::clear_calls();
    // Even shown and newest, a three-row window is not scrolled by the BIOS: the line feed blanks
    // its single line cell by cell.
    wn_pchar(wn, '\n');
    EXPECT_EQ(kstest::screen_text(1, 1, 8), "        ");
    EXPECT_TRUE(pc::test::calls_of(0x10).empty()) << "three rows scroll cell by cell";
    EXPECT_EQ(wn->line, 0);
}

TEST_F(Text, TextIsClippedAtTheRightMarginUntilALineFeed)
{
    WINDOW *wn = wn_make(0, 0, 4, 10);
    // Width 10 and margin 1 let only columns 2 to 7 take text, so "78" and the rest are dropped
    // and "ab" starts the next line.
    wn_printf(wn, "1234567890\nab");
    EXPECT_EQ(saved_text(wn, 1, 1, 8), " 123456 ");
    EXPECT_EQ(saved_text(wn, 2, 1, 8), " ab     ");
}

TEST_F(Text, TabsStopAtMultiplesOfFourWritingBlanksInTheTextArea)
{
    struct Case {
        int16_t from, to;
    } cases[] = {{0, 4}, {3, 4}, {4, 8}, {5, 8}};
    for (const Case &c : cases) {
        kstest::reset_library();
        WINDOW *wn = wn_make(0, 0, 3, 30);
        // The row is filled with x first, so every blank found afterwards must have come from the
        // tab.
        wn_printf(wn, "%s", std::string(28, 'x').c_str());
        wn->csr->col = c.from;
        wn_wnclr(wn, 0x70);
        wn_pchar(wn, '\t');
        EXPECT_EQ(wn->csr->col, c.to) << "from " << c.from;
        // A tab writes blanks in the new attribute from the starting column, but never at column
        // 0, which lies before the margin.
        for (int col = std::max<int>(c.from, 1); col < c.to; col++)
            EXPECT_EQ(saved(wn, 1, col + 1), cell(0x70, ' ')) << "from " << c.from << " column " << col;
        EXPECT_EQ(saved(wn, 1, 1), cell(0x0F, ' ')) << "column 0 lies before the margin";
    }
}

TEST_F(Text, TabNearTheRightEdgeStopsAtTheMarginAndLaterTextIsDropped)
{
    WINDOW *wn = wn_make(0, 0, 4, 12); // margin 1: text columns 1 to 8
    wn->csr->col = 7;
    wn_pchar(wn, '\t');
    EXPECT_EQ(wn->csr->col, 8);
    wn->csr->col = 9;
    wn_pchar(wn, '\t');
    EXPECT_EQ(wn->csr->col, 10) << "stops once margin + column reaches width - margin";
    wn_pchar(wn, 'z');
    EXPECT_EQ(saved_text(wn, 1, 1, 10), "          ");
    EXPECT_EQ(saved(wn, 1, 11), cell(0x0F, 0xB3)) << "the frame is untouched";
}

TEST_F(Text, CursorPlacementMovesTheHardwareCursorToTheSameCell)
{
    WINDOW *wn = wn_make(0, 0, 10, 30);
    wn_dsply(wn);
    wn_csr(wn, 4, 21);
    // The hardware cursor goes to the window's row + 1 + line and col + 1 + column: 0 + 1 + 4 and
    // 0 + 1 + 21.
    EXPECT_EQ(pc::test::cursor().row, 5);
    EXPECT_EQ(pc::test::cursor().col, 22);
    EXPECT_EQ(wn->line, 4);
    EXPECT_EQ(wn->csr->row, 4);
    wn_pchar(wn, 'q');
    EXPECT_EQ(pc::test::cell(5, 22), cell(0x0F, 'q'));
    EXPECT_EQ(pc::test::cursor().col, 22) << "printing leaves the hardware cursor";
}

TEST_F(Text, CursorPositionOutsideTheWindowChangesNothing)
{
    WINDOW *wn = wn_make(0, 0, 5, 10);
    wn_csr(wn, 2, 3);
    pc::test::clear_calls();
    for (auto [row, col] : {std::pair{4, 0}, {0, 9}, {40, 40}}) {
        wn_csr(wn, static_cast<int16_t>(row), static_cast<int16_t>(col));
        EXPECT_EQ(wn->line, 2);
        EXPECT_EQ(wn->csr->col, 3);
    }
    EXPECT_TRUE(pc::test::calls().empty());
}

// The same text printed and scrolled in a window on top of everything (the
// BIOS moves the screen) and in one with a newer, hidden window (cell by cell)
// leaves the same screen.
TEST_F(Text, BiosAndCellScrollingLeaveTheSameScreen)
{
    for (int16_t margin : {1, 2}) {
        for (int16_t direction : {200, 0}) {
            std::string screens[2];
            size_t bios_scrolls[2];
            for (int cell_way = 0; cell_way < 2; cell_way++) {
                kstest::reset_library();
                pc::test::reset();
                WINDOW *wn = wn_make(3, 5, 8, 30);
                // A newer window, even hidden, makes the first one no longer the newest, which
                // forces the cell-by-cell scroll.
                if (cell_way)
                    wn_make(20, 60, 3, 3);
                wn_wnclr(wn, 0x1F);
                wn_clear(wn);
                wn_margin(wn, margin);
                wn_bdr(wn);
                wn_dsply(wn);
                for (int i = 0; i < 9; i++)
                    wn_printf(wn, "line %d\tof text that runs on past the edge\n", i);
                wn_scroll(wn, direction);
                wn_scroll(wn, direction);
                screens[cell_way] = pc::test::dump();
                bios_scrolls[cell_way] = 0;
                for (const auto &call : pc::test::calls_of(0x10))
                    bios_scrolls[cell_way] += call.in.h.ah == 6 || call.in.h.ah == 7;
            }
            SCOPED_TRACE("margin " + std::to_string(margin) + " direction " + std::to_string(direction));
            EXPECT_EQ(screens[0], screens[1]);
            EXPECT_GT(bios_scrolls[0], 0u);
            EXPECT_EQ(bios_scrolls[1], 0u);
        }
    }
}

TEST_F(Text, BiosScrollGetsTheWindowsTextRectangle)
{
    WINDOW *wn = wn_make(3, 5, 8, 30);
    wn_wnclr(wn, 0x1F);
    wn_margin(wn, 2);
    wn_dsply(wn);
    pc::test::clear_calls();
    // 200 scrolls up with AH 6 and 1 scrolls down with AH 7.
    wn_scroll(wn, 200);
    wn_scroll(wn, 1);
    auto calls = pc::test::calls_of(0x10);
    ASSERT_EQ(calls.size(), 2u);
    for (const auto &call : calls) {
        EXPECT_EQ(call.in.h.al, 1);
        EXPECT_EQ(call.in.h.bh, 0x1F);
        // For a window at 3,5 of height 8, width 30 and margin 2, the rectangle is rows 4 to 9 and
        // columns 7 to 31, one line at a time, filled with the text attribute in BH.
        EXPECT_EQ(call.in.h.ch, 4);
        EXPECT_EQ(call.in.h.cl, 7);
        EXPECT_EQ(call.in.h.dh, 9);
        EXPECT_EQ(call.in.h.dl, 31);
    }
    EXPECT_EQ(calls[0].in.h.ah, 6);
    EXPECT_EQ(calls[1].in.h.ah, 7);
}

TEST_F(Text, ScrollingAHiddenWindowChangesOnlyItsBuffer)
{
    WINDOW *wn = wn_make(0, 0, 5, 10);
    wn_printf(wn, "ab\ncd");
    std::string screen = pc::test::dump();
    // A hidden window scrolls only its buffer: "ab" leaves, "cd" moves up to row 1, and the screen
    // shows it only once the window is displayed.
    wn_scroll(wn, 200);
    EXPECT_EQ(pc::test::dump(), screen);
    EXPECT_EQ(saved_text(wn, 1, 2, 2), "cd");
    wn_dsply(wn);
    EXPECT_EQ(kstest::screen_text(1, 2, 2), "cd");
}

TEST_F(Text, FormattedTextWithLineFeedsScrollsLineByLine)
{
    WINDOW *wn = wn_make(0, 0, 5, 12);
    // Height 5 keeps three text lines; four lines and a final line feed scroll twice, leaving
    // "three", "four" and a blank line.
    wn_printf(wn, "%s", "one\ntwo\nthree\nfour\n");
    EXPECT_EQ(saved_text(wn, 1, 2, 5), "three");
    EXPECT_EQ(saved_text(wn, 2, 2, 5), "four ");
    EXPECT_EQ(saved_text(wn, 3, 2, 5), "     ");
}

TEST_F(Text, CharactersAbove127PrintAsCharacters)
{
    WINDOW *wn = wn_make(0, 0, 3, 12);
    // Bytes above 127 are stored as character codes, whether or not char is signed.
    wn_printf(wn, "\xC4\xB3");
    EXPECT_EQ(saved(wn, 1, 2), cell(0x0F, 0xC4));
    EXPECT_EQ(saved(wn, 1, 3), cell(0x0F, 0xB3));
}

TEST_F(Text, NullWindowMeansTheNewestAndNoWindowMeansNothing)
{
    wn_printf(nullptr, "x");
    wn_pchar(nullptr, 'x');
    wn_csr(nullptr, 1, 1);
    wn_scroll(nullptr, 200);
    // With no window at all, a null window makes these calls do nothing, not even a BIOS call.
    EXPECT_TRUE(pc::test::calls().empty());

    WINDOW *older = wn_make(0, 0, 5, 10);
    WINDOW *newest = wn_make(0, 0, 5, 10);
    // With windows, null means the newest one made, and the older window is left blank.
    wn_csr(nullptr, 1, 3);
    wn_printf(nullptr, "p");
    wn_pchar(nullptr, 'q');
    EXPECT_EQ(saved_text(newest, 2, 4, 2), "pq");
    EXPECT_EQ(saved_text(older, 2, 4, 2), "  ");
    wn_scroll(nullptr, 0);
    EXPECT_EQ(saved_text(newest, 3, 4, 2), "pq");
}

TEST_F(Text, LongFormattedOutputStopsAt512Characters)
{
    // A hidden window tall enough for every line: 511 line feeds, then the
    // 512th character, then text that must never be written.
    WINDOW *wn = wn_make(0, 0, 600, 10);
    std::string text = std::string(511, '\n') + "XY" + std::string(300, 'Z');
    wn_printf(wn, "%s", text.c_str());
    // The 511 line feeds bring line to 511, so "X" lands on row 512; "Y" would be character 513
    // and is never written.
    EXPECT_EQ(wn->line, 511);
    EXPECT_EQ(saved_text(wn, 512, 2, 2), "X ");
}

TEST_F(Text, OutputOffTheInteriorWritesNothingOutsideTheWindow)
{
    pc::test::fill_screen(cell(0x07, '.'));
    WINDOW *wn = wn_make(5, 5, 5, 10);
    wn_dsply(wn);
    wn_csr(wn, 3, 1); // the bottom frame row: accepted as a position
    std::string framed = pc::test::dump();
    wn_printf(wn, "abc\ndef\n\tg");
    EXPECT_EQ(pc::test::dump(), framed);

    // Windows of one or two rows have no text line; printing and scrolling in them must leave the
    // screen as it was.
    for (int16_t height : {1, 2}) {
        kstest::reset_library();
        pc::test::reset();
        pc::test::fill_screen(cell(0x07, '.'));
        WINDOW *small = wn_make(5, 5, height, 10);
        wn_dsply(small);
        std::string before = pc::test::dump();
        wn_printf(small, "abc\ndef\n\tg\n");
        wn_scroll(small, 200);
        wn_scroll(small, 0);
        EXPECT_EQ(pc::test::dump(), before) << "height " << height;
    }
}

} // namespace
