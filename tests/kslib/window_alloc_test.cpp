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

} // namespace
