// Runs an operation with one chosen allocation request failing, so that every
// out-of-memory path of an operation can be walked in turn.
#pragma once

#include "support/test_memory.h"

namespace qjxml::test {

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

}  // namespace qjxml::test
