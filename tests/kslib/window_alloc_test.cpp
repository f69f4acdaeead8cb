// When the heap runs out: the library's allocations are made to fail one by
// one through the linker's --wrap of malloc and calloc.
#include "fixture.h"

#include <cstddef>

extern "C" void *__real_malloc(size_t size);
extern "C" void *__real_calloc(size_t count, size_t size);

namespace {

int allocations_until_failure = -1; // -1: none fails

bool this_allocation_fails()
{
    if (allocations_until_failure < 0)
        return false;
    return allocations_until_failure-- == 0;
}

} // namespace

extern "C" void *__wrap_malloc(size_t size)
{
    return this_allocation_fails() ? nullptr : __real_malloc(size);
}

extern "C" void *__wrap_calloc(size_t count, size_t size)
{
    return this_allocation_fails() ? nullptr : __real_calloc(count, size);
}

namespace {

class OutOfMemory : public kstest::LibraryTest {
protected:
    void TearDown() override
    {
        allocations_until_failure = -1;
        LibraryTest::TearDown();
    }
};

TEST_F(OutOfMemory, WindowThatCannotBeMadeLeavesTheListAsItWas)
{
    // The record, the save buffer, the cursor and the colours.
    for (int failing = 0; failing < 4; failing++) {
        SCOPED_TRACE(failing);
        kstest::reset_library();
        WINDOW *existing = wn_make(0, 0, 3, 3);
        allocations_until_failure = failing;
        EXPECT_EQ(wn_make(1, 1, 4, 4), nullptr);
        allocations_until_failure = -1;
        EXPECT_EQ(listhead, existing);
        EXPECT_EQ(listtail, existing);
        EXPECT_EQ(existing->next, nullptr);
        EXPECT_EQ(existing->prev, nullptr);
    }
    allocations_until_failure = 4;
    EXPECT_NE(wn_make(1, 1, 4, 4), nullptr) << "four allocations make a window";
}

TEST_F(OutOfMemory, MenusAndItemsThatCannotBeMadeAreNull)
{
    WINDOW *wn = wn_make(0, 0, 5, 20);
    allocations_until_failure = 0;
    EXPECT_EQ(make_mnu(wn), nullptr);

    MENU *menu = make_mnu(wn);
    allocations_until_failure = 0;
    EXPECT_EQ(make_item(1, 0, 0x07, 0x70, "x", nullptr, 'x', 0x0F, menu), nullptr);
    EXPECT_EQ(menu->items, nullptr);
    EXPECT_EQ(menu->count, 0);
    kstest::free_menu(menu);
}

// The library's map of which shown windows lie over each screen row is made
// when a window is first shown. Without memory for it, cells still go where
// they belong; a later show or hide makes it once there is memory again.
TEST_F(OutOfMemory, WindowsOverlapRightWithoutMemoryForTheCoverageMap)
{
    using kstest::cell;
    constexpr uint16_t s = cell(0x07, 's'), a = cell(0x1A, 'a'), b = cell(0x2B, 'b');
    pc::test::fill_screen(s);
    WINDOW *older = wn_make(2, 2, 5, 10);
    WINDOW *newer = wn_make(4, 6, 5, 10);
    for (WINDOW *wn : {older, newer}) {
        uint16_t own = wn == older ? a : b;
        for (int16_t r = 0; r < 5; r++)
            for (int16_t c = 0; c < 10; c++)
                wn_char(wn, r, c, own >> 8, own & 0xFF);
    }
    // Screen (5, 8) lies in both: older's (3, 6), newer's (1, 2).
    auto write_older = [&](uint16_t value) { wn_char(older, 3, 6, value >> 8, value & 0xFF); };

    for (WINDOW *wn : {older, newer}) {
        allocations_until_failure = 0;
        wn_dsply(wn);
        EXPECT_EQ(allocations_until_failure, -1) << "showing asked for the map and got nothing";
    }
    write_older(cell(0x1A, '1'));
    EXPECT_EQ(pc::test::cell(5, 8), b);
    EXPECT_EQ(kstest::saved(newer, 1, 2), cell(0x1A, '1'));
    EXPECT_EQ(wn_getch(older, 3, 6), cell(0x1A, '1'));

    allocations_until_failure = -1;
    wn_hide(newer);
    EXPECT_EQ(pc::test::cell(5, 8), cell(0x1A, '1'));
    wn_dsply(newer);
    write_older(cell(0x1A, '2'));
    EXPECT_EQ(pc::test::cell(5, 8), b);
    EXPECT_EQ(kstest::saved(newer, 1, 2), cell(0x1A, '2'));
    wn_hide(older);
    wn_hide(newer);
    EXPECT_EQ(pc::test::cell(5, 8), s);
    EXPECT_EQ(kstest::saved(older, 3, 6), cell(0x1A, '2'));
}

} // namespace
