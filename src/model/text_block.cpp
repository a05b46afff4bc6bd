#include "model/text_block.h"

#include <climits>
#include <cstring>
#include <functional>

#include "platform/memory.h"

namespace qjxml {

namespace {

bool PointsInto(const char* s, const char* block, int length) {
    std::less_equal<const char*> atOrBefore;
    return block && atOrBefore(block, s) && atOrBefore(s, block + length);
}

}  // namespace

bool AssignText(char*& block, int& length, const char* s) {
    if (!s) {
        ReleaseText(block, length);
        return true;
    }
    std::size_t size = std::strlen(s);
    if (size >= INT_MAX) return false;
    if (PointsInto(s, block, length)) {
        // Resizing would move the bytes being copied: copy into a fresh block.
        char* fresh = static_cast<char*>(Allocate(size + 1));
        if (!fresh) return false;
        std::memcpy(fresh, s, size + 1);
        Release(block);
        block = fresh;
        length = static_cast<int>(size);
        return true;
    }
    return AssignBytes(block, length, s, static_cast<int>(size));
}

bool AssignBytes(char*& block, int& length, const char* bytes, int count) {
    char* resized = static_cast<char*>(Reallocate(block, static_cast<std::size_t>(count) + 1));
    if (!resized) return false;
    if (count) std::memcpy(resized, bytes, static_cast<std::size_t>(count));
    resized[count] = '\0';
    block = resized;
    length = count;
    return true;
}

void ReleaseText(char*& block, int& length) {
    Release(block);
    block = nullptr;
    length = 0;
}

bool AppendText(char*& block, int& length, const char* bytes, int count) {
    if (count < 0 || count >= INT_MAX - length) return false;
    char* resized = static_cast<char*>(Reallocate(block, static_cast<std::size_t>(length) + count + 1));
    if (!resized) return false;
    if (count) std::memcpy(resized + length, bytes, count);
    length += count;
    resized[length] = '\0';
    block = resized;
    return true;
}

}  // namespace qjxml
