// Attributes, the video mode and the hardware cursor.
#include "fixture.h"

namespace {

using kstest::LibraryTest;

TEST(Attributes, ComposeBackgroundAndForegroundUnmasked)
{
    // mk_att gives background * 16 + foreground without masking either part: 1 and 14 give 0x1E,
    // while 16 and 1 give 0x101.
    struct Case {
        int16_t background, foreground, expected;
    } cases[] = {
        {1, 14, 0x1E}, {0, 15, 0x0F}, {7, 0, 0x70}, {8, 0, 0x80}, {15, 15, 0xFF}, {16, 1, 0x101},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mk_att(c.background, c.foreground), c.expected) << c.background << "," << c.foreground;
}

using Screen = LibraryTest;

TEST_F(Screen, VideoModeComesFromTheBios)
{
    // Mode 3 is what the simulated BIOS reports after a default reset.
    EXPECT_EQ(getmode(), 3);
    pc::test::reset({.video_mode = 7});
    EXPECT_EQ(getmode(), 7);
}

// gotorc refuses only positions strictly beyond the screen's size, and
// nothing it refuses reaches the BIOS.
TEST_F(Screen, GotorcBoundsAndWhatReachesTheBios)
{
    struct Case {
        const char *what;
        int16_t row, col, page;
        int16_t result;
        // The expected cursor after an accepted call is the same low bytes, since the simulated
        // BIOS takes the row and column from DH and DL.
        uint8_t bios_row, bios_col; // low bytes passed on, when accepted
    } cases[] = {
        {"inside", 10, 20, 0, 0, 10, 20},
        {"last row and column plus one", 25, 80, 0, 0, 25, 80},
        {"row beyond", 26, 80, 0, -1, 0, 0},
        {"column beyond", 10, 81, 0, -2, 0, 0},
        {"both beyond", 26, 81, 0, -3, 0, 0},
        {"negative as low bytes", -1, -2, 0, 0, 0xFF, 0xFE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pc::test::reset();
        // The cursor is first placed at 3,4 and the call record cleared, so a refusal shows as an
        // unchanged cursor with no calls.
        gotorc(3, 4, 0);
        pc::test::clear_calls();
        EXPECT_EQ(gotorc(c.row, c.col, c.page), c.result);
        auto calls = pc::test::calls();
        // A row beyond gives -1, a column beyond -2, and both -3.
        if (c.result != 0) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(pc::test::cursor().row, 3);
            EXPECT_EQ(pc::test::cursor().col, 4);
            continue;
        }
        // An accepted position is exactly one video call with AH 2, page 0 in BH, the row in DH
        // and the column in DL; negative values are not refused but pass as their low bytes.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].number, 0x10);
        EXPECT_EQ(calls[0].in.h.ah, 0x02);
        EXPECT_EQ(calls[0].in.h.bh, 0);
        EXPECT_EQ(calls[0].in.h.dh, c.bios_row);
        EXPECT_EQ(calls[0].in.h.dl, c.bios_col);
        EXPECT_EQ(pc::test::cursor().row, c.bios_row);
        EXPECT_EQ(pc::test::cursor().col, c.bios_col);
    }
}

TEST_F(Screen, GotorcPassesThePage)
{
    gotorc(1, 2, 3);
    auto calls = pc::test::calls_of(0x10);
    ASSERT_EQ(calls.size(), 1u);
    // The page goes in BH, and the cursor of page 0 is not moved.
    EXPECT_EQ(calls[0].in.h.bh, 3);
    EXPECT_EQ(pc::test::cursor().row, 0) << "page 0 keeps its cursor";
}

TEST_F(Screen, CursorOffReadsTwiceThenSetsBit4Once)
{
    cur_off();
    auto calls = pc::test::calls_of(0x10);
    // Two cursor reads with AH 3, then one shape set with AH 1.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].in.h.ah, 0x03);
    EXPECT_EQ(calls[1].in.h.ah, 0x03);
    EXPECT_EQ(calls[2].in.h.ah, 0x01);
    EXPECT_EQ(pc::test::cursor().start, 0x16);
    // A second call sets the same bit again and leaves the shape as it was.
    cur_off();
    EXPECT_EQ(pc::test::cursor().start, 0x16);
    EXPECT_EQ(pc::test::cursor().end, 7);
}

TEST_F(Screen, CursorOnKeepsTheStartLineModulo8)
{
    struct Case {
        uint8_t mode;
        int start_after_on, end;
    } cases[] = {{3, 6, 7}, {7, 3, 12}};
    for (const Case &c : cases) {
        pc::test::reset({.video_mode = c.mode});
        cur_off();
        cur_on();
        EXPECT_EQ(pc::test::cursor().start, c.start_after_on) << "mode " << int(c.mode);
        EXPECT_EQ(pc::test::cursor().end, c.end);
    }
}

TEST_F(Screen, SavedCursorComesBackAfterAnyChange)
{
    gotorc(12, 34, 0);
    cur_off();
    // cur_save stores the cursor's position and shape in ks_cursor, read back directly below.
    cur_save();
    EXPECT_EQ(ks_cursor.row, 12);
    EXPECT_EQ(ks_cursor.col, 34);
    EXPECT_EQ(ks_cursor.start, 0x16);
    EXPECT_EQ(ks_cursor.end, 7);

    gotorc(1, 1, 0);
    cur_on();
    // Both the position and the shape changed since the save; restore must bring back both.
    cur_restore();
    pc::BiosCursor cursor = pc::test::cursor();
    EXPECT_EQ(cursor.row, 12);
    EXPECT_EQ(cursor.col, 34);
    EXPECT_EQ(cursor.start, 0x16);
    EXPECT_EQ(cursor.end, 7);

    // Position first, then shape.
    auto calls = pc::test::calls_of(0x10);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].in.h.ah, 0x02);
    EXPECT_EQ(calls.back().in.h.ah, 0x01);
}

TEST_F(Screen, RestoreBeforeAnySaveGoesToTheOriginWithLines0)
{
    gotorc(5, 5, 0);
    cur_restore();
    pc::BiosCursor cursor = pc::test::cursor();
    EXPECT_EQ(cursor.row, 0);
    EXPECT_EQ(cursor.col, 0);
    EXPECT_EQ(cursor.start, 0);
    EXPECT_EQ(cursor.end, 0);
}

} // namespace
