// The library's one door to the heap. Every allocation, reallocation and
// release goes through these three functions, so that a test build can swap
// in a version that counts blocks or fails the N-th request.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace qjxml {

// Each returns null when memory runs out; none throws.
void* Allocate(std::size_t size);
void* Reallocate(void* block, std::size_t size);
void Release(void* block);

// Constructs a T in a fresh block; null when memory runs out.
template <class T, class... Args>
T* New(Args&&... args) {
    void* block = Allocate(sizeof(T));
    return block ? new (block) T(std::forward<Args>(args)...) : nullptr;
}

}  // namespace qjxml
