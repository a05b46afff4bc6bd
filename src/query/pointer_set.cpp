#include "query/pointer_set.h"

#include <cstdint>
#include <cstring>

#include "platform/memory.h"

namespace qjxml {

namespace {

// 2^w divided by the golden ratio, for a w-bit size_t: Fibonacci hashing.
// The product's top bits depend on every bit of the pointer; its low bits,
// only on the pointer's low bits. Measured on 40000 pointers at a fixed
// stride, the top bits take 1.0 probes a lookup at strides of 256 and 4096
// bytes and 3.3 at 65536, where the low bits took 3.0, 40 and 626; on the
// elements of a parsed tree both take 1.1 to 1.4.
constexpr std::size_t kGoldenMultiplier =
    sizeof(std::size_t) == 8 ? static_cast<std::size_t>(0x9E3779B97F4A7C15ull) : static_cast<std::size_t>(0x9E3779B9u);
constexpr unsigned kSizeBits = sizeof(std::size_t) * 8;

}  // namespace

PointerSet::~PointerSet() { Release(slots); }

// At most half the slots are ever used, so every probe ends on a free one.
bool PointerSet::Reserve(std::size_t entries) {
    std::size_t size = 16;
    unsigned sizeBits = 4;
    while (size / 2 < entries) {
        if (size > SIZE_MAX / (2 * sizeof *slots)) return false;
        size *= 2;
        ++sizeBits;
    }
    void* block = Allocate(size * sizeof *slots);
    if (!block) return false;
    std::memset(block, 0, size * sizeof *slots);
    Release(slots);
    slots = static_cast<const void**>(block);
    mask = size - 1;
    shift = kSizeBits - sizeBits;
    return true;
}

std::size_t PointerSet::SlotOf(const void* pointer) const {
    std::size_t bits = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pointer));
    std::size_t slot = (bits * kGoldenMultiplier) >> shift;
    while (slots[slot] && slots[slot] != pointer) slot = (slot + 1) & mask;
    return slot;
}

bool PointerSet::Contains(const void* pointer) const { return slots[SlotOf(pointer)] != nullptr; }

void PointerSet::Insert(const void* pointer) { slots[SlotOf(pointer)] = pointer; }

}  // namespace qjxml
