/*
 * Exercises a growable char block and the length kept beside it, both updated by the calls under
 * test. One test checks the cost and result of growth, the other that a refused request leaves
 * block and length as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "heap_checks.h"
#include "model/text_block.h"
#include "platform/memory.h"

namespace {

using qjxml::test::AllocationRequests;

class TextBlockTest : public qjxml::test::HeapCheckedTest {};

// Appending piece by piece grows the block geometrically: a hundred thousand
// one-byte pieces cost a few dozen requests, not one each.
TEST_F(TextBlockTest, AppendingPieceByPieceGrowsInFewSteps) {
    qjxml::PageSource pages;
    char* block = nullptr;
    int length = 0;
    long before = AllocationRequests();
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        char byte = static_cast<char>('a' + i % 26);
        ASSERT_TRUE(qjxml::AppendText(block, length, &byte, 1, &pages));
        expected += byte;
    }
    EXPECT_LE(AllocationRequests() - before, 40);
    qjxml::FitText(block, length);
    EXPECT_EQ(length, 100000);
    // std::string(block) reads up to the first NUL, so this also requires a terminator right after
    // the 100000 bytes.
    EXPECT_EQ(std::string(block), expected);
    qjxml::ReleaseText(block, length);
}

TEST_F(TextBlockTest, AFailedAppendChangesNothing) {
    char* block = nullptr;
    int length = 0;
    ASSERT_TRUE(qjxml::AssignText(block, length, "abc"));
    // Armed only once "abc" is in place, so that the failure falls on the append, which would
    // bring the length to 16.
    qjxml::test::ScopedAllocationFailure fail(1);
    EXPECT_FALSE(qjxml::AppendText(block, length, "defghijklmnop", 13, nullptr));
    EXPECT_EQ(length, 3);
    EXPECT_STREQ(block, "abc");
    qjxml::ReleaseText(block, length);
}

}  // namespace
