// The bytes of a tag's name and of an attribute's name and value, copied
// into the object the parse makes for them.
#pragma once

#include <cstring>

#include "platform/inlining.h"

namespace qjxml {

// Markup's names and values are short: below this length they are copied
// here, since a call to memcpy costs more than the copy in a 32-bit build.
constexpr int kShortMarkupText = 32;

// Overlapping word copies cover every length from 1 to kShortMarkupText
// without a loop over single bytes, reading only the count bytes.
QJXML_ALWAYS_INLINE void CopyMarkupText(char* to, const char* from, int count) {
    if (count >= kShortMarkupText) {
        std::memcpy(to, from, static_cast<std::size_t>(count));
    } else if (count >= 8) {
        for (int at = 0; count - at > 8; at += 8) std::memcpy(to + at, from + at, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count > 0) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

}  // namespace qjxml
