// Asking the processor for memory before it is read. A prefetch is a hint:
// it reads nothing into the program, cannot fault, and so may name any
// address, inside an object or not. Where the compiler has no such hint it
// does nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/inlining.h"

namespace qjxml {

// The cache line at `distance` bytes past address, fetched for reading. The
// address is formed as a number, never as a pointer past its object. Always
// inlined: a call to it that stays a call is dropped as one without effect.
QJXML_ALWAYS_INLINE void Prefetch(const void* address, std::size_t distance = 0) {
#if defined(__GNUC__)
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(address) + distance));
#else
    (void)address;
    (void)distance;
#endif
}

}  // namespace qjxml
