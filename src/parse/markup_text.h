// The blocks of a tag's name and of an attribute's name and value, made as
// the parse reads them.
#pragma once

#include <cstring>

#include "model/text_block.h"
#include "platform/memory.h"

namespace qjxml {

// Markup's names and values are short: below this they are copied in words
// here, since a call to memcpy costs more than the copy in a 32-bit build.
constexpr int kShortMarkupText = 32;

inline void CopyMarkupText(char* to, const char* from, int count) {
    if (count >= kShortMarkupText) {
        std::memcpy(to, from, static_cast<std::size_t>(count));
        return;
    }
    int at = 0;
    for (; count - at >= 4; at += 4) std::memcpy(to + at, from + at, 4);
    for (; at < count; ++at) to[at] = from[at];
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
