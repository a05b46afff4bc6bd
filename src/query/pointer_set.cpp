#include "query/pointer_set.h"

#include <cstdint>
#include <cstring>

#include "platform/memory.h"

namespace qjxml {

PointerSet::~PointerSet() { Release(slots); }

// At most half the slots are ever used, so every probe ends on a free one.
bool PointerSet::Reserve(std::size_t entries) {
    std::size_t size = 16;
    while (size / 2 < entries) {
        if (size > SIZE_MAX / (2 * sizeof *slots)) return false;
        size *= 2;
    }
    void* block = Allocate(size * sizeof *slots);
    if (!block) return false;
    std::memset(block, 0, size * sizeof *slots);
    Release(slots);
    slots = static_cast<const void**>(block);
    mask = size - 1;
    return true;
}

std::size_t PointerSet::SlotOf(const void* pointer) const {
    std::uintptr_t bits = reinterpret_cast<std::uintptr_t>(pointer);
    std::size_t slot = static_cast<std::size_t>((bits >> 4) * 0x9E3779B1u) & mask;
    while (slots[slot] && slots[slot] != pointer) slot = (slot + 1) & mask;
    return slot;
}

bool PointerSet::Contains(const void* pointer) const { return slots[SlotOf(pointer)] != nullptr; }

void PointerSet::Insert(const void* pointer) { slots[SlotOf(pointer)] = pointer; }

}  // namespace qjxml
