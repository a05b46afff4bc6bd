/*
 * Assigning and growing go through ReallocateText, or through AllocateText when the source lies in
 * the block itself, and the caller's pointer and length change only once the memory is there.
 * AssignText hands ordinary copies to AssignBytes; AppendText is AppendTextAndByte without the
 * byte, and both take their room from ReserveText.
 */
#include "model/text_block.h"

#include <climits>
#include <cstring>
#include <functional>

#include "platform/memory.h"

namespace qjxml {

namespace {

bool PointsInto(const char* s, const char* block, int length) {
    std::less_equal<const char*> atOrBefore;
    // The end counts as inside: s may point at the block's own NUL, an empty text. std::less_equal
    // orders even pointers into unrelated blocks, which a plain <= need not.
    return block && atOrBefore(block, s) && atOrBefore(s, block + length);
}

}  // namespace

bool AssignText(char*& block, int& length, const char* s, PageSource* pages) {
    if (!s) {
        ReleaseText(block, length);
        return true;
    }
    std::size_t size = std::strlen(s);
    if (size >= INT_MAX) return false;
    if (PointsInto(s, block, length)) {
        // Resizing would move the bytes being copied: copy into a fresh block.
        char* fresh = static_cast<char*>(AllocateText(size + 1, pages));
        if (!fresh) return false;
        std::memcpy(fresh, s, size + 1);
        // Only after the copy, since s points into this block.
        Release(block);
        block = fresh;
        length = static_cast<int>(size);
        return true;
    }
    return AssignBytes(block, length, s, static_cast<int>(size), pages);
}

bool AssignBytes(char*& block, int& length, const char* bytes, int count, PageSource* pages) {
    char* resized = static_cast<char*>(ReallocateText(block, static_cast<std::size_t>(count) + 1, pages));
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

char* ReserveText(char*& block, int length, int extra, PageSource* pages) {
    // Subtracting keeps the test itself from overflowing; past it, length, extra and the NUL add
    // up to at most INT_MAX.
    if (extra < 0 || extra >= INT_MAX - length) return nullptr;
    std::size_t needed = static_cast<std::size_t>(length) + static_cast<std::size_t>(extra) + 1;
    std::size_t room = Capacity(block);
    if (block && needed <= room) return block + length;
    // With a room of 8 and a length of 7, 3 more bytes need 11 and ask for 16, while 20 more need
    // 28 and ask for 28.
    std::size_t doubled = room < INT_MAX / 2 ? 2 * room : static_cast<std::size_t>(INT_MAX);
    std::size_t size = needed > doubled ? needed : doubled;
    char* grown = static_cast<char*>(ReallocateText(block, size, pages));
    if (!grown) return nullptr;
    block = grown;
    return block + length;
}

bool AppendText(char*& block, int& length, const char* bytes, int count, PageSource* pages) {
    return AppendTextAndByte(block, length, bytes, count, kNoByte, pages);
}

bool AppendTextAndByte(char*& block, int& length, const char* bytes, int count, int byte, PageSource* pages) {
    bool withByte = byte != kNoByte;
    // The extra byte would overflow count + 1 below.
    if (withByte && count == INT_MAX) return false;
    char* at = ReserveText(block, length, count + (withByte ? 1 : 0), pages);
    if (!at) return false;
    if (count) std::memcpy(at, bytes, static_cast<std::size_t>(count));
    length += count;
    if (withByte) block[length++] = static_cast<char>(byte);
    block[length] = '\0';
    return true;
}

void CutText(char*& block, int length) {
    void* fitted = ReallocateText(block, static_cast<std::size_t>(length) + 1);
    if (fitted) block = static_cast<char*>(fitted);
}

}  // namespace qjxml
