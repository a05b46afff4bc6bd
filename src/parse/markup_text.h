// The blocks of a tag's name and of an attribute's name and value, made as
// the parse reads them.
#pragma once

#include <cstring>

#include "model/text_block.h"
#include "platform/memory.h"

namespace qjxml {

// Markup's names and values are short: below this length they are copied
// here, since a call to memcpy costs more than the copy in a 32-bit build.
constexpr int kShortMarkupText = 32;

// Overlapping word copies cover every length from 1 to kShortMarkupText
// without a loop over single bytes, reading only the count bytes.
inline void CopyMarkupText(char* to, const char* from, int count) {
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

// Replaces the block with count bytes plus a NUL, as AssignBytes does; a
// block not made yet, as in every element the parse creates, is made at
// its exact size in one request. False when memory ran out; nothing changed then.
inline bool StoreMarkupText(char*& block, int& length, const char* bytes, int count, PageSource* pages) {
    if (block) return AssignBytes(block, length, bytes, count, pages);
    char* made = static_cast<char*>(AllocateText(static_cast<std::size_t>(count) + 1, pages));
    if (!made) return false;
    CopyMarkupText(made, bytes, count);
    made[count] = '\0';
    block = made;
    length = count;
    return true;
}

}  // namespace qjxml
