/*
 * Reads a sort key in two steps: the direction comes first, then the attribute name, whose
 * extraction relies on that direction being the key's own.
 */
#include "query/sort_keys.h"

#include <cstring>

#include "platform/codepage.h"

namespace qjxml {

namespace {

constexpr char kDescending[] = " DESC";
constexpr std::size_t kDescendingLength = sizeof kDescending - 1;

}  // namespace

SortDirection GetSortDirection(const char* sortKey) {
    if (!sortKey || *sortKey == '\0') return SortUnsorted;
    std::size_t length = std::strlen(sortKey);
    // The strict comparison keeps at least one byte for the name, so " DESC" alone is ascending.
    if (length > kDescendingLength && codepage::Compare(sortKey + length - kDescendingLength, kDescending) == 0) {
        return SortDescending;
    }
    return SortAscending;
}

const char* SortAttributeName(const char* sortKey, SortDirection direction, WorkBuffer& work) {
    if (direction == SortUnsorted) return "";
    if (direction != SortDescending) return sortKey;
    // For "price DESC", 10 - 5 leaves 5 bytes, plus one for the NUL.
    std::size_t length = std::strlen(sortKey) - kDescendingLength;
    if (!work.Resize(length + 1)) return nullptr;
    char* name = work.Data();
    std::memcpy(name, sortKey, length);
    name[length] = '\0';
    return name;
}

}  // namespace qjxml
