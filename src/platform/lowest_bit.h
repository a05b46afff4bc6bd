// The index of the lowest set bit of a non-zero mask, as the block scans of
// the parser and the writer need it.
#pragma once

namespace qjxml {

inline int LowestSetBit(int mask) { return __builtin_ctz(static_cast<unsigned int>(mask)); }

}  // namespace qjxml
