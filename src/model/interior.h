// Attributes made inside another object's block (model/fused_element.h):
// they have no block of their own, and are never released, resized or
// asked their capacity. Each stands behind a header of its own, in the
// place of a block header, that says how far back its block starts, so an
// edit finds the chain of that block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/memory.h"
#include "qjxmlpsr.h"

namespace qjxml {

struct InteriorHeader {
    std::uint16_t blockOffset;  // from the block's first byte to the object
    std::uint16_t mark;         // where a block header keeps its capacity
};

// No block header holds it as its capacity: a page's block keeps a
// multiple of 4 there, a heap block 0.
inline constexpr std::uint16_t kInteriorMark = 2;

static_assert(sizeof(InteriorHeader) == sizeof(block_layout::BlockHeader), "it stands where a block header does");
static_assert(offsetof(InteriorHeader, mark) == offsetof(block_layout::BlockHeader, capacity),
              "its mark stands where a block header's capacity does");
static_assert(kInteriorMark % block_layout::kTextAlignment != 0 && kInteriorMark > 1,
              "no block header's capacity is the mark");

inline const InteriorHeader& InteriorHeaderOf(const QJXMLAttribute& attribute) {
    return reinterpret_cast<const InteriorHeader*>(&attribute)[-1];
}

// For an attribute of the library's own class.
inline bool IsInterior(const QJXMLAttribute& attribute) { return InteriorHeaderOf(attribute).mark == kInteriorMark; }

// The block an attribute lies in: its own, or the one it was made inside.
inline const void* BlockOf(const QJXMLAttribute& attribute) {
    if (!IsInterior(attribute)) return &attribute;
    return reinterpret_cast<const char*>(&attribute) - InteriorHeaderOf(attribute).blockOffset;
}

}  // namespace qjxml
