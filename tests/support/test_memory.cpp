#include "support/test_memory.h"

#include <cstdlib>

#include "platform/heap_door.h"

// Counts block requests (from pages or from the heap, never the pages
// themselves), so a failure can be aimed at every block an operation asks
// for whichever way the block is served.

namespace {

long requests = 0;
long live = 0;
long heapBlocks = 0;
long failAt = 0;
bool failSticky = false;

bool ShouldFail() {
    ++requests;
    if (failAt == 0 || requests < failAt) return false;
    if (!failSticky && requests > failAt) return false;
    return true;
}

}  // namespace

namespace qjxml {

namespace heap {

void* Obtain(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (block) ++heapBlocks;
    return block;
}

void* Resize(void* block, std::size_t size) { return std::realloc(block, size ? size : 1); }

void Free(void* block) {
    if (block) --heapBlocks;
    std::free(block);
}

bool AdmitBlock(bool fresh) {
    if (ShouldFail()) return false;
    if (fresh) ++live;
    return true;
}

void BlockReleased() { --live; }

void BlocksReleased(std::size_t count) { live -= static_cast<long>(count); }

}  // namespace heap

namespace test {

long AllocationRequests() { return requests; }

long LiveBlocks() { return live; }

long HeapBlocks() { return heapBlocks; }

void FailRequest(long n, bool sticky) {
    failAt = n ? requests + n : 0;
    failSticky = sticky;
}

}  // namespace test
}  // namespace qjxml
