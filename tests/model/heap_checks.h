// Heap checks for the model tests: no test may leave a block behind, and every
// out-of-memory path of an operation can be walked by failing one chosen
// allocation request at a time.
#pragma once

#include <gtest/gtest.h>

#include "support/test_memory.h"

namespace qjxml::test {

// A fixture whose every test must leave the heap as it found it.
class HeapCheckedTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(LiveBlocks(), blocksBefore); }
    long blocksBefore = LiveBlocks();
};

// Runs operation with its n-th allocation request failing (1 = the first);
// true when the operation got that far, so the failure hit it.
template <class Operation>
bool FailsAt(long n, Operation operation) {
    long start = AllocationRequests();
    {
        ScopedAllocationFailure fail(n);
        operation();
    }
    return AllocationRequests() - start >= n;
}

// Runs copy with each of its allocation requests failing in turn: every
// failed copy must give null and leave nothing allocated. The complete copy
// of the last run goes to finish, which releases it.
template <class Copy, class Finish>
void ExpectFailedCopiesLeaveNothing(Copy copy, Finish finish) {
    bool hit = true;
    for (long n = 1; hit; ++n) {
        SCOPED_TRACE(n);
        long before = LiveBlocks();
        decltype(copy()) result = nullptr;
        hit = FailsAt(n, [&] { result = copy(); });
        if (!hit) {
            finish(result);
        } else {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(LiveBlocks(), before);
        }
    }
}

}  // namespace qjxml::test
