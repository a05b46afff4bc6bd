// A set of element pointers for the length of one call: open addressing in
// one heap block, so that Filter learns whether an element is listed already
// in constant time instead of by a walk over the whole list.
#pragma once

#include <cstddef>

namespace qjxml {

class PointerSet {
public:
    PointerSet() = default;
    ~PointerSet();
    PointerSet(const PointerSet&) = delete;
    PointerSet& operator=(const PointerSet&) = delete;

    // Room for up to `entries` pointers; false when memory runs out.
    bool Reserve(std::size_t entries);
    bool Contains(const void* pointer) const;
    // Adds a pointer not yet held, within the room reserved.
    void Insert(const void* pointer);

private:
    std::size_t SlotOf(const void* pointer) const;

    const void** slots = nullptr;
    std::size_t mask = 0;
    unsigned shift = 0;  // takes a hash's top bits, as many as the mask keeps
};

}  // namespace qjxml
