// Output lengths are summed in 64 bits and reported as int; a sum that an
// int cannot hold is reported as INT_MAX, which no buffer can satisfy anyway.
#pragma once

#include <climits>

namespace qjxml {

inline int ClampLength(long long length) { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }

}  // namespace qjxml
