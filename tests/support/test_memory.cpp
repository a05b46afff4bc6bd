#include "support/test_memory.h"

#include <cstdlib>

#include "platform/memory.h"

namespace {

long requests = 0;
long live = 0;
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

void* Allocate(std::size_t size) {
    if (ShouldFail()) return nullptr;
    void* block = std::malloc(size ? size : 1);
    if (block) ++live;
    return block;
}

void* Reallocate(void* block, std::size_t size) {
    if (ShouldFail()) return nullptr;
    void* resized = std::realloc(block, size ? size : 1);
    if (resized && !block) ++live;
    return resized;
}

void Release(void* block) {
    if (block) --live;
    std::free(block);
}

namespace test {

long AllocationRequests() { return requests; }

long LiveBlocks() { return live; }

void FailRequest(long n, bool sticky) {
    failAt = n ? requests + n : 0;
    failSticky = sticky;
}

}  // namespace test
}  // namespace qjxml
