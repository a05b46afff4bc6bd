/*
 * Grows a text block by a run of bytes and at most one decoded byte, keeping it NUL-terminated.
 */
#include <climits>
#include <cstring>

#include "parse/parsing.h"
#include "platform/memory.h"

namespace qjxml {

bool AppendDecoded(char*& block, int& length, const char* run, int count, const char* decoded) {
    int decodedLength = decoded[0] ? 1 : 0;
    // Subtracting from INT_MAX avoids overflow in the sum and leaves one for the NUL.
    if (count < 0 || count > INT_MAX - 1 - decodedLength - length) return false;
    int newLength = length + count + decodedLength;
    char* resized = static_cast<char*>(Reallocate(block, static_cast<std::size_t>(newLength) + 1));
    if (!resized) return false;
    if (count) std::memcpy(resized + length, run, static_cast<std::size_t>(count));
    if (decodedLength) resized[length + count] = decoded[0];
    resized[newLength] = '\0';
    // Stored only after the last failure exit, so false leaves both as they were.
    block = resized;
    length = newLength;
    return true;
}

}  // namespace qjxml
