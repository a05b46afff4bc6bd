// The work lists of one call: a growable array whose first N entries live in
// the object itself, so that a short list costs no heap call, and whose
// longer contents live in a block from the library's allocation door that
// at least doubles each time it grows. Entries are plain data, moved as
// bytes. Nothing throws: an operation that needs memory it cannot get says
// so and leaves the list as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/memory.h"

namespace qjxml {

template <class T, std::size_t N>
class SmallVector {
    static_assert(N > 0, "the first entries live in place");
    static_assert(std::is_trivially_copyable<T>::value, "entries move as bytes");
    static_assert(alignof(T) <= kObjectAlignment, "heap blocks are aligned for the entries");

public:
    SmallVector() = default;
    ~SmallVector() {
        if (data_ != inPlace_) Release(data_);
    }
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;

    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }
    T* Data() { return data_; }
    const T* Data() const { return data_; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }
    T& Back() { return data_[size_ - 1]; }

    // False when the list is full and cannot grow.
    bool Push(const T& entry) {
        if (size_ == capacity_ && !Grow(size_ + 1)) return false;
        data_[size_++] = entry;
        return true;
    }

    // The list must not be empty.
    T Pop() { return data_[--size_]; }

    // size entries, those kept from before unchanged and new ones not set;
    // false when memory for them runs out.
    bool Resize(std::size_t size) {
        if (size > capacity_ && !Grow(size)) return false;
        size_ = size;
        return true;
    }

private:
    // Doubles, or takes exactly what is needed when that is more.
    bool Grow(std::size_t needed) {
        std::size_t limit = SIZE_MAX / sizeof(T);
        if (needed > limit) return false;
        std::size_t capacity = capacity_ > limit / 2 ? limit : 2 * capacity_;
        if (capacity < needed) capacity = needed;
        void* block = data_ == inPlace_ ? Allocate(capacity * sizeof(T)) : Reallocate(data_, capacity * sizeof(T));
        if (!block) return false;
        if (data_ == inPlace_) std::memcpy(block, inPlace_, size_ * sizeof(T));
        data_ = static_cast<T*>(block);
        capacity_ = capacity;
        return true;
    }

    T inPlace_[N];
    T* data_ = inPlace_;
    std::size_t size_ = 0;
    std::size_t capacity_ = N;
};

}  // namespace qjxml
