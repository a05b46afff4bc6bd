/*
 * Puts the process's C allocation functions in front of glibc's internal entry points, with Gained
 * and Losing adjusting shared totals while counting is on. Forms that have no entry point of their
 * own here go through memalign or realloc, so a block is counted once. Stop leaves the totals
 * readable until the next Start clears them.
 */
#include "support/process_heap.h"

#include <malloc.h>

#include <cerrno>
#include <cstdint>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

bool counting = false;
// Signed, as freeing blocks older than Start can take it below zero.
long long held = 0;
long long peak = 0;
long calls = 0;

void* Gained(void* block) {
    if (counting && block) {
        ++calls;
        held += static_cast<long long>(malloc_usable_size(block));
        if (held > peak) peak = held;
    }
    return block;
}

void Losing(void* block) {
    if (counting && block) {
        ++calls;
        held -= static_cast<long long>(malloc_usable_size(block));
    }
}

}  // namespace

namespace qjxml::bench::process_heap {

void Start() {
    held = peak = 0;
    calls = 0;
    counting = true;
}

void Stop() { counting = false; }
long long Held() { return held; }
long long Peak() { return peak; }
long Calls() { return calls; }

}  // namespace qjxml::bench::process_heap

extern "C" {

void* malloc(std::size_t size) noexcept { return Gained(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) noexcept { return Gained(__libc_calloc(count, size)); }

void* realloc(void* block, std::size_t size) noexcept {
    if (!counting) return __libc_realloc(block, size);
    long long before = block ? static_cast<long long>(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    // A failed resize to a non-zero size leaves the old block live, so its bytes stay in held;
    // glibc's null for size 0 means that the block was freed.
    if (moved || size == 0) held -= before;
    return Gained(moved);
}

void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
    // Dividing avoids the overflow that count * size could hit before the test.
    if (size && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, count * size);
}

void free(void* block) noexcept {
    Losing(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept { return Gained(__libc_memalign(alignment, size)); }

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
    // A power of two shares no bit with its predecessor: 16 & 15 is 0, but 24 & 23 is 16, so 24
    // gets EINVAL.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1))) return EINVAL;
    void* block = memalign(alignment, size);
    if (!block) return ENOMEM;
    *result = block;
    return 0;
}

void* valloc(std::size_t size) noexcept { return memalign(4096, size); }

// Rounds up to whole 4096-byte units: 5000 becomes 8192, and 4096 stays.
void* pvalloc(std::size_t size) noexcept { return memalign(4096, (size + 4095) & ~std::size_t{4095}); }

}
