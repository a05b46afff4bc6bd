#include "support/counting_heap.h"

#include <cstdlib>

#include "platform/memory.h"

namespace {

long requests = 0;

}  // namespace

namespace qjxml {

void* Allocate(std::size_t size) {
    ++requests;
    return std::malloc(size ? size : 1);
}

void* Reallocate(void* block, std::size_t size) {
    ++requests;
    return std::realloc(block, size ? size : 1);
}

void Release(void* block) { std::free(block); }

namespace bench {

long AllocationRequests() { return requests; }

}  // namespace bench
}  // namespace qjxml
