#include "platform/small_vector.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "support/test_memory.h"

namespace {

using qjxml::SmallVector;
namespace test = qjxml::test;

// The entries in place need no heap; the first one beyond them takes one
// block, and the entries move into it unchanged.
TEST(SmallVector, GrowsPastThePlaceInsideWithOneBlock) {
    SmallVector<int, 4> list;
    long before = test::AllocationRequests();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(list.Push(i));
    EXPECT_EQ(test::AllocationRequests(), before);
    for (int i = 4; i < 8; ++i) ASSERT_TRUE(list.Push(i));
    EXPECT_EQ(test::AllocationRequests(), before + 1);
    ASSERT_EQ(list.Size(), 8u);
    for (int i = 7; i >= 0; --i) EXPECT_EQ(list.Pop(), i);
    EXPECT_TRUE(list.Empty());
}

// When memory runs out, Push and Resize say so and change nothing, on the
// way out of the place inside and when a heap block has to grow.
TEST(SmallVector, AFailedGrowthLeavesTheListAsItWas) {
    for (std::size_t filled : {std::size_t{4}, std::size_t{8}}) {
        SCOPED_TRACE(filled);
        SmallVector<int, 4> list;
        for (std::size_t i = 0; i < filled; ++i) ASSERT_TRUE(list.Push(static_cast<int>(i)));
        {
            test::ScopedAllocationFailure noMemory(1, true);
            EXPECT_FALSE(list.Push(-1));
            EXPECT_FALSE(list.Resize(100));
        }
        ASSERT_EQ(list.Size(), filled);
        for (std::size_t i = 0; i < filled; ++i) EXPECT_EQ(list[i], static_cast<int>(i));
        EXPECT_TRUE(list.Push(-1));
        EXPECT_EQ(list.Back(), -1);
    }
}

// Resize keeps what was there, and a shrunk list grows back into the room
// it had without a heap call.
TEST(SmallVector, ResizeKeepsTheEntriesItHad) {
    SmallVector<char, 8> bytes;
    ASSERT_TRUE(bytes.Resize(3));
    bytes[0] = 'a';
    bytes[1] = 'b';
    bytes[2] = 'c';
    ASSERT_TRUE(bytes.Resize(1000));
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[2], 'c');
    long before = test::AllocationRequests();
    ASSERT_TRUE(bytes.Resize(2));
    ASSERT_TRUE(bytes.Resize(1000));
    EXPECT_EQ(test::AllocationRequests(), before);
    EXPECT_EQ(bytes.Size(), 1000u);
}

// A size whose bytes do not fit the address space is refused without a call.
TEST(SmallVector, RefusesASizeBeyondTheAddressSpace) {
    SmallVector<int, 4> list;
    long before = test::AllocationRequests();
    EXPECT_FALSE(list.Resize(SIZE_MAX / sizeof(int) + 1));
    EXPECT_EQ(test::AllocationRequests(), before);
    EXPECT_TRUE(list.Empty());
}

}  // namespace
