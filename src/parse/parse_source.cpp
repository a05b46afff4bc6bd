/*
 * Looks for the first block that holds the start of the text and, if there is one, reads from a
 * NUL-terminated copy that lives as long as the object.
 */
#include "parse/parse_source.h"

#include <cstring>
#include <functional>

#include "platform/memory.h"

namespace qjxml {

namespace {

// The bytes of the block from text on; 0 when text lies outside it.
std::size_t RoomFrom(const char* text, const void* block) {
    const char* start = static_cast<const char*>(block);
    // Unlike a bare <, std::less gives a defined order for pointers into unrelated blocks.
    std::less<const char*> before;
    if (!block || before(text, start)) return 0;
    const char* end = start + Capacity(block);
    return before(text, end) ? static_cast<std::size_t>(end - text) : 0;
}

}  // namespace

ParseSource::ParseSource(const char* text, int end, std::initializer_list<const void*> blocks)
    : text_(text), end_(end) {
    if (!text || end <= 0) return;
    for (const void* block : blocks) {
        std::size_t room = RoomFrom(text, block);
        if (room == 0) continue;
        // With 10 bytes left in the block and end at 25, 10 are copied and End() becomes 10.
        std::size_t count = room < static_cast<std::size_t>(end) ? room : static_cast<std::size_t>(end);
        copy_ = static_cast<char*>(AllocateText(count + 1));
        if (copy_) {
            std::memcpy(copy_, text, count);
            copy_[count] = '\0';
            end_ = static_cast<int>(count);
        }
        // Stays null after a failed allocation, so Parse returns 0 instead of reading the block.
        text_ = copy_;
        return;
    }
}

ParseSource::~ParseSource() { Release(copy_); }

}  // namespace qjxml
