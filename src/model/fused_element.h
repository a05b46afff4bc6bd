// A child that a parse makes is one block: the element, its tag right behind
// it, the bytes of the tag's name with their NUL behind the tag, and, when
// the parse found it plain, the tag's first attribute behind an interior
// header (model/interior.h), with its texts behind it as in a block of its
// own. One request and one block header serve them all. The tag is a
// FusedTag, which finds its element by that layout and never releases its
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "model/attribute.h"
#include "model/element.h"
#include "model/inline_text.h"
#include "model/interior.h"
#include "model/tag.h"
#include "platform/memory.h"

namespace qjxml {

static_assert(sizeof(Element) % kObjectAlignment == 0, "the tag behind an element is aligned");

// The room an attribute of the block takes for its texts, without NULs.
struct AttributeRoom {
    int nameLen;
    int valueLen;
};

namespace fused_layout {

inline std::size_t TagNameEnd(int nameLen) {
    return sizeof(Element) + sizeof(FusedTag) + static_cast<std::size_t>(nameLen) + 1;
}

// Where the attribute goes: behind its interior header, aligned for its
// pointers.
inline std::size_t AttributeAt(int nameLen) {
    return block_layout::RoundedUp(TagNameEnd(nameLen) + sizeof(InteriorHeader), kObjectAlignment);
}

}  // namespace fused_layout

// The bytes of an element block whose tag has a name of nameLen bytes and,
// unless it is null, a first attribute of that room. The lengths are parts
// of one text, so the sum cannot overflow.
inline std::size_t FusedBytes(int nameLen, const AttributeRoom* first) {
    if (!first) return fused_layout::TagNameEnd(nameLen);
    return fused_layout::AttributeAt(nameLen) + sizeof(Attribute) + static_cast<std::size_t>(first->nameLen) +
           static_cast<std::size_t>(first->valueLen) + 2;
}

// The largest block laid out with an attribute: as large as a page of any
// operation serves, since larger blocks come from the heap, one call each;
// small enough that an interior header counts its offset in 16 bits.
inline constexpr std::size_t kMostFusedBytes = 256;
static_assert(kMostFusedBytes <= UINT16_MAX, "an interior header reaches back over the whole block");

// A new element holding a new tag with room for a name of nameLen bytes and
// their NUL, and unless first is null the tag's first attribute, with room
// for a name and a value of first's lengths, each NUL-terminated there. The
// caller fills the bytes, and may shorten the value as for
// NewAttributeWithRoom. With an attribute, the block takes at most
// kMostFusedBytes. Null when memory runs out. Inlined whole: the parse
// makes one per child, and a call costs about as much as the request.
QJXML_ALWAYS_INLINE Element* NewElementWithTag(int nameLen, const AttributeRoom* first, PageSource& pages) {
    void* block = BlockRequests::NewBlock(FusedBytes(nameLen, first), &pages, kObjectAlignment);
    if (!block) return nullptr;
    auto* element = new (block) Element();
    auto* tag = new (BytesBehind(*element)) FusedTag();
    NameTheRoomBehind(*tag, nameLen);
    element->tag = tag;
    if (first) {
        std::size_t at = fused_layout::AttributeAt(nameLen);
        char* place = static_cast<char*>(block) + at;
        reinterpret_cast<InteriorHeader*>(place)[-1] = InteriorHeader{static_cast<std::uint16_t>(at), kInteriorMark};
        auto* attribute = new (place) Attribute();
        PlaceTextsInTheRoomBehind(*attribute, first->nameLen, first->valueLen);
        tag->attributes = attribute;
    }
    return element;
}

// Where a text goes in the block of an element made by NewElementWithTag:
// right behind the last of the texts the block holds, with no header or
// padding of its own.
inline char* EndOfBlockTexts(Element& element) {
    auto* tag = static_cast<Tag*>(element.tag);
    const QJXMLAttribute* first = tag->attributes;
    if (first && IsInterior(*first)) return first->value + first->valueLen + 1;
    return BytesBehind(*tag) + tag->nameLen + 1;
}

// Room for size bytes of text in the element's own block, when a parse made
// it with its tag (NewElementWithTag) and it is still the last block of the
// current page, with room behind it; null otherwise. The text is then
// inline (HasInlineText). Inlined: the parse asks once per element text.
QJXML_ALWAYS_INLINE char* TextRoomInBlock(Element& element, std::size_t size, PageSource& pages) {
    if (element.tag != reinterpret_cast<QJXMLTag*>(BytesBehind(element))) return nullptr;
    char* at = EndOfBlockTexts(element);
    std::size_t end = static_cast<std::size_t>(at - reinterpret_cast<char*>(&element)) + size;
    return pages.GrowInPlace(&element, end) ? at : nullptr;
}

}  // namespace qjxml
