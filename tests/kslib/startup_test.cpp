// Library start-up: the video buffer, the mouse and the shared windows.
#include "fixture.h"

namespace {

using kstest::cell;

class Startup : public kstest::LibraryTest {};

TEST_F(Startup, MonochromeModeMovesTheVideoBufferButNotVidPtr)
{
    pc::test::reset({.video_mode = 7});
    ks_init();
    // In mode 7 only _v_start changes; vid_ptr keeps segment B800h, offset 0.
    EXPECT_EQ(_v_start, 0xB000);
    EXPECT_EQ(FP_SEG(vid_ptr), 0xB800);
    EXPECT_EQ(FP_OFF(vid_ptr), 0);
}

TEST_F(Startup, ColourModeKeepsB800)
{
    ks_init();
    EXPECT_EQ(_v_start, 0xB800);
}

TEST_F(Startup, ADriverIsRecordedAsExactlyOneAndItsPointerShown)
{
    ks_init();
    // The driver answers FFFFh: the flag is 1, not the answer itself.
    EXPECT_EQ(mouse_exist, 1);
    // After showing the pointer its counter is 0, with the masks the library set.
    EXPECT_EQ(pc::test::pointer_counter(), 0);
    EXPECT_EQ(pc::test::pointer_screen_mask(), 0x77FF);
    EXPECT_EQ(pc::test::pointer_cursor_mask(), 0x7700);
    auto calls = pc::test::calls_of(0x33);
    // Three mouse calls in order: reset with AX 0, the text pointer with AX 0Ah and BX 0, then
    // show with AX 1.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].in.x.ax, 0x00);
    EXPECT_EQ(calls[1].in.x.ax, 0x0A);
    EXPECT_EQ(calls[1].in.x.bx, 0);
    EXPECT_EQ(calls[2].in.x.ax, 0x01);
}

TEST_F(Startup, WithoutADriverOnlyTheResetReachesIt)
{
    pc::test::reset({.mouse_installed = false});
    ks_init();
    EXPECT_EQ(mouse_exist, 0);
    // Only the reset reaches the driver, and the shared windows are made anyway.
    EXPECT_EQ(pc::test::calls_of(0x33).size(), 1u);
    EXPECT_NE(wnd_err, nullptr) << "the windows are made all the same";
}

TEST_F(Startup, ThreeSharedWindowsExistHiddenAndBlankWithTheScreenUntouched)
{
    std::string before = pc::test::dump();
    ks_init();
    // ks_init makes its windows hidden, so the screen dump must not change.
    EXPECT_EQ(pc::test::dump(), before);

    struct Case {
        WINDOW *wn;
        int16_t row, height, txt_att, bdr_att, margin;
    } cases[] = {
        {wnd_message, 21, 3, 0x4F, 0x4E, 2},
        {wnd_hlp, 17, 7, 0x70, 0x70, 5},
        {wnd_err, 20, 4, 0x34, 0x3E, 5},
    };
    // The windows are linked from listhead to listtail in the order message, help, error.
    EXPECT_EQ(listhead, wnd_message);
    EXPECT_EQ(wnd_message->next, wnd_hlp);
    EXPECT_EQ(wnd_hlp->next, wnd_err);
    EXPECT_EQ(listtail, wnd_err);
    for (const Case &c : cases) {
        ASSERT_NE(c.wn, nullptr);
        EXPECT_EQ(c.wn->shown, 0);
        EXPECT_EQ(c.wn->row, c.row);
        EXPECT_EQ(c.wn->col, 0);
        EXPECT_EQ(c.wn->height, c.height);
        EXPECT_EQ(c.wn->width, 80);
        // Every shared window ends on row 23, so each row and height pair must sum to 24.
        EXPECT_EQ(c.wn->row + c.wn->height - 1, 23);
        EXPECT_EQ(c.wn->clr->txt_att, c.txt_att);
        EXPECT_EQ(c.wn->clr->bdr_att, c.bdr_att);
        EXPECT_EQ(c.wn->margin, c.margin);
        // A new window's cursor column starts one before its margin.
        EXPECT_EQ(c.wn->csr->col, c.margin - 1);
        for (int i = 0; i < c.wn->height * c.wn->width; i++)
            ASSERT_EQ(c.wn->save[i], cell(c.txt_att, ' ')) << "cell " << i << " of the window at row " << c.row;
    }
}

} // namespace
