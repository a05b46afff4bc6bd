// Scratch bytes that live for one call: the two parts of a condition, or
// the attribute name of a descending sort key. 128 bytes in place split a
// condition of up to 63 bytes without a heap call, well over the longest
// condition of the examples and benchmarks ("attrib.price.value<'20'", 23).
#pragma once

#include "platform/small_vector.h"

namespace qjxml {

using WorkBuffer = SmallVector<char, 128>;

}  // namespace qjxml
