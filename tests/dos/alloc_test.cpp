// The far heap of alloc.h: blocks from the host's heap, and what is left
// counted from a PC's memory.
#include <gtest/gtest.h>

#include <alloc.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

TEST(FarHeap, ABlockHeldIsOffWhatIsLeftUntilFreed)
{
    unsigned long before = farcoreleft();
    void *block = farmalloc(1000);
    ASSERT_NE(block, nullptr);
    EXPECT_LE(farcoreleft(), before - 1000);
    EXPECT_GE(farcoreleft(), before - 1100); // the heap's rounding, no more
    farfree(block);
    EXPECT_EQ(farcoreleft(), before);
}

TEST(FarHeap, NothingHeldLeavesWhatAPcHadFree)
{
    EXPECT_EQ(farcoreleft(), 524288ul);
    EXPECT_EQ(coreleft(), 65535u);
}

// The period's way to take all there is: ask until too little is left. It
// ends, and giving everything back leaves what was left before.
TEST(FarHeap, TakingAllThereIsEnds)
{
    unsigned long before = farcoreleft();
    std::vector<void *> blocks;
    while (farcoreleft() > 4096 && blocks.size() < 1000)
        blocks.push_back(farmalloc(4000));
    EXPECT_LT(blocks.size(), 1000u);
    EXPECT_LE(farcoreleft(), 4096ul);
    EXPECT_LE(coreleft(), 4096u);
    for (void *block : blocks)
        farfree(block);
    EXPECT_EQ(farcoreleft(), before);
}

TEST(FarHeap, NoBytesGiveNoBlock)
{
    unsigned long before = farcoreleft();
    EXPECT_EQ(farmalloc(0), nullptr);
    EXPECT_EQ(farcalloc(0, 16), nullptr);
    EXPECT_EQ(farcalloc(16, 0), nullptr);
    EXPECT_EQ(farcalloc(ULONG_MAX, 2), nullptr);
    farfree(nullptr);
    EXPECT_EQ(farcoreleft(), before);
}

TEST(FarHeap, FarcallocGivesZeros)
{
    auto *block = static_cast<unsigned char *>(farcalloc(100, 3));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 300; i++)
        ASSERT_EQ(block[i], 0) << "byte " << i;
    farfree(block);
}

TEST(FarHeap, FarreallocKeepsTheContentsAndTheCount)
{
    unsigned long before = farcoreleft();
    char *block = static_cast<char *>(farrealloc(nullptr, 10));
    ASSERT_NE(block, nullptr);
    std::strcpy(block, "keep me");
    block = static_cast<char *>(farrealloc(block, 20000));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "keep me");
    EXPECT_LE(farcoreleft(), before - 20000);
    EXPECT_EQ(farrealloc(block, 0), nullptr);
    EXPECT_EQ(farcoreleft(), before);
}

} // namespace
