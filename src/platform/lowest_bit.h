// The index of the lowest set bit of a non-zero mask, as the block scans of
// the parser and the writer need it.
#pragma once

#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace qjxml {

inline int LowestSetBit(int mask) {
#if defined(_MSC_VER)
    unsigned long index;
    _BitScanForward(&index, static_cast<unsigned long>(mask));
    return static_cast<int>(index);
#else
    return __builtin_ctz(static_cast<unsigned int>(mask));
#endif
}

}  // namespace qjxml
