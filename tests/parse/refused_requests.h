// Parses a text once for each block request its parse makes, with that one
// request refused, until a run makes fewer requests than the one refused:
// every failure point of the parse is reached, and none may leak.
#pragma once

#include <gtest/gtest.h>

#include "qjxmlpsr.h"
#include "support/test_memory.h"

namespace qjxml::test {

// check(root, result, completed) sees each tree before it goes; completed is
// true for the run in which no request was refused. A parse that makes
// mostRequests or more fails the test.
template <class Check>
void ParseRefusingEachRequest(const char* text, long mostRequests, Check check) {
    long live = LiveBlocks();
    bool completed = false;
    for (long n = 1; !completed; ++n) {
        SCOPED_TRACE(n);
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        long before = AllocationRequests();
        int result;
        {
            ScopedAllocationFailure failure(n);
            result = root->Parse(text, &position, -1);
        }
        completed = AllocationRequests() - before < n;
        check(*root, result, completed);
        DeleteQJXMLElement(root);
        EXPECT_EQ(LiveBlocks(), live);
        ASSERT_LT(n, mostRequests);
    }
}

}  // namespace qjxml::test
