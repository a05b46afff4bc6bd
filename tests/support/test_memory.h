// The tests' heap door: counts blocks and can fail a chosen request.
#pragma once

namespace qjxml::test {

// Block requests (Allocate and Reallocate, from a page or from the heap).
long AllocationRequests();

// Blocks handed out and not yet released.
long LiveBlocks();

// What the C heap holds for the library now: pages and blocks of their own.
long HeapBlocks();

// Makes the request `n` requests from now fail (1 = the next one), and every
// later one too when `sticky` is set; 0 turns failing off.
void FailRequest(long n, bool sticky = false);

// Fails requests for the lifetime of the object, and turns failing off after.
class ScopedAllocationFailure {
public:
    explicit ScopedAllocationFailure(long n, bool sticky = false) { FailRequest(n, sticky); }
    ~ScopedAllocationFailure() { FailRequest(0); }
    ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};

}  // namespace qjxml::test
