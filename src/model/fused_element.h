// A child that a parse makes is one block: the element, its tag right behind
// it and, when the parse found it plain, the tag's first attribute right
// behind the tag, with the attribute's name and value and their NULs behind
// it as in a block of its own; then the bytes of the tag's name and their
// NUL, the last of the block's texts. One request and one block header
// serve them all. The tag is a FusedTag and the attribute a FusedAttribute:
// each finds its element by that layout and never releases its memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "model/attribute.h"
#include "model/element.h"
#include "model/inline_text.h"
#include "model/own_class.h"
#include "model/tag.h"
#include "platform/memory.h"

namespace qjxml {

static_assert(sizeof(Element) % kObjectAlignment == 0 && sizeof(FusedTag) % kObjectAlignment == 0,
              "the tag behind an element and the attribute behind the tag are aligned");

// The room an attribute of the block takes for its texts, without NULs.
struct AttributeRoom {
    int nameLen;
    int valueLen;
};

namespace fused_layout {

inline constexpr std::size_t kTagAt = sizeof(Element);
inline constexpr std::size_t kAttributeAt = kTagAt + sizeof(FusedTag);

// Where the tag's name goes: behind the attribute's texts, if any.
inline std::size_t TagNameAt(const AttributeRoom* first) {
    std::size_t attributeBytes =
        first ? sizeof(FusedAttribute) + static_cast<std::size_t>(first->nameLen) +
                    static_cast<std::size_t>(first->valueLen) + 2
              : 0;
    return kAttributeAt + attributeBytes;
}

inline std::size_t BytesWithName(std::size_t nameAt, int nameLen) {
    return nameAt + static_cast<std::size_t>(nameLen) + 1;
}

}  // namespace fused_layout

// The bytes of an element block whose tag has a name of nameLen bytes and,
// unless it is null, a first attribute of that room. The lengths are parts
// of one text, so the sum cannot overflow.
inline std::size_t FusedBytes(int nameLen, const AttributeRoom* first) {
    return fused_layout::BytesWithName(fused_layout::TagNameAt(first), nameLen);
}

// The largest block laid out with an attribute: as large as a page of any
// operation serves, since larger blocks come from the heap, one call each.
inline constexpr std::size_t kMostFusedBytes = 256;

// A new element holding a new tag with room for a name of nameLen bytes and
// their NUL, and unless first is null the tag's first attribute, with room
// for a name and a value of first's lengths, each NUL-terminated there. The
// caller fills the bytes, and may shorten the value as for
// NewAttributeWithRoom. With an attribute, the block takes at most
// kMostFusedBytes. Null when memory runs out. Inlined whole: the parse
// makes one per child, and a call costs about as much as the request.
QJXML_ALWAYS_INLINE Element* NewElementWithTag(int nameLen, const AttributeRoom* first, PageSource& pages) {
    std::size_t nameAt = fused_layout::TagNameAt(first);
    void* block = BlockRequests::NewBlock(fused_layout::BytesWithName(nameAt, nameLen), &pages, kObjectAlignment);
    if (!block) return nullptr;
    char* bytes = static_cast<char*>(block);
    auto* element = new (block) Element();
    auto* tag = new (bytes + fused_layout::kTagAt) FusedTag();
    element->tag = tag;
    tag->name = bytes + nameAt;
    tag->name[nameLen] = '\0';
    tag->nameLen = nameLen;
    if (first) {
        auto* attribute = new (bytes + fused_layout::kAttributeAt) FusedAttribute();
        PlaceTextsInTheRoomBehind(*attribute, first->nameLen, first->valueLen);
        tag->attributes = attribute;
    }
    return element;
}

// Where a text goes in the block of an element that the parse at work made
// by NewElementWithTag: right behind the last of the texts the block holds,
// the tag's name, with no header or padding of its own. Only a host's edit
// moves the name, and none comes between.
inline char* EndOfBlockTexts(Element& element) {
    const QJXMLTag& tag = *element.tag;
    return tag.name + tag.nameLen + 1;
}

// Room for size bytes of text in the block of an element whose start tag
// the parse at work read, when it made the element with its tag
// (NewElementWithTag) and the block is still the last of the current page,
// with room behind it; null otherwise. The text is then inline
// (HasInlineText). Inlined: the parse asks once per element text.
QJXML_ALWAYS_INLINE char* TextRoomInBlock(Element& element, std::size_t size, PageSource& pages) {
    if (element.tag != reinterpret_cast<QJXMLTag*>(BytesBehind(element))) return nullptr;
    char* at = EndOfBlockTexts(element);
    std::size_t end = static_cast<std::size_t>(at - reinterpret_cast<char*>(&element)) + size;
    return pages.GrowInPlace(&element, end) ? at : nullptr;
}

}  // namespace qjxml
