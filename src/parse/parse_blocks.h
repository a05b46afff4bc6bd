// The blocks a parse makes for every element: the element itself, its text,
// its child array, its tag and attributes. Each request is inlined whole
// where it is made,
// which the compiler does not do for the general requests of
// platform/memory: a call there costs about as much as the request.
#pragma once

#include <cstddef>
#include <new>

#include "model/attribute.h"
#include "model/element.h"
#include "model/inline_text.h"
#include "model/tag.h"
#include "platform/memory.h"

namespace qjxml {

QJXML_ALWAYS_INLINE void* ParseBlock(std::size_t size, PageSource& pages) {
    return BlockRequests::NewBlock(size, &pages, kObjectAlignment);
}

QJXML_ALWAYS_INLINE char* ParseTextBlock(std::size_t size, PageSource& pages) {
    return static_cast<char*>(BlockRequests::NewBlock(size, &pages, block_layout::kTextAlignment));
}

// A new empty element; null when memory ran out.
QJXML_ALWAYS_INLINE Element* ParseElement(PageSource& pages) {
    void* block = ParseBlock(sizeof(Element), pages);
    return block ? new (block) Element() : nullptr;
}

// A new tag in one block with room behind it for a name of nameLen bytes
// and its NUL, laid out as the model lays out its tags; the caller fills
// the bytes. Null when memory ran out.
QJXML_ALWAYS_INLINE QJXMLTag* ParseTag(int nameLen, PageSource& pages) {
    auto nameRoom = static_cast<std::size_t>(nameLen);
    void* block = ParseBlock(sizeof(Tag) + nameRoom + 1, pages);
    if (!block) return nullptr;
    auto* tag = new (block) Tag();
    tag->name = BytesBehind(*tag);
    tag->name[nameRoom] = '\0';
    tag->nameLen = nameLen;
    return tag;
}

// A new attribute in one block with room behind it for a name and then a
// value, each with its NUL, as NewAttributeWithRoom lays it out; the caller
// fills the bytes. The lengths measure parts of one text, so their sum
// cannot overflow. Null when memory ran out.
QJXML_ALWAYS_INLINE QJXMLAttribute* ParseAttributeBlock(int nameLen, int valueLen, PageSource* pages) {
    auto nameRoom = static_cast<std::size_t>(nameLen);
    auto valueRoom = static_cast<std::size_t>(valueLen);
    void* block = BlockRequests::NewBlock(sizeof(Attribute) + nameRoom + valueRoom + 2, pages, kObjectAlignment);
    if (!block) return nullptr;
    auto* attribute = new (block) Attribute();
    attribute->name = BytesBehind(*attribute);
    attribute->name[nameRoom] = '\0';
    attribute->nameLen = nameLen;
    attribute->value = attribute->name + nameRoom + 1;
    attribute->value[valueRoom] = '\0';
    attribute->valueLen = valueLen;
    return attribute;
}

}  // namespace qjxml
