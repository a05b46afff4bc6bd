// A child that a parse makes is one block: the element, its tag right behind
// it, and the bytes of the tag's name with their NUL behind the tag. One
// request and one block header serve all three. The tag is a FusedTag,
// which finds its element by that layout and never releases its memory.
#pragma once

#include <cstddef>
#include <new>

#include "model/element.h"
#include "model/inline_text.h"
#include "model/tag.h"
#include "platform/memory.h"

namespace qjxml {

static_assert(sizeof(Element) % kObjectAlignment == 0, "the tag behind an element is aligned");

// A new element holding a new tag with room for a name of nameLen bytes (a
// part of a text, so the size cannot overflow) and their NUL, which the
// caller fills; null when memory runs out. Inlined whole: the parse makes
// one per child, and a call costs about as much as the request.
QJXML_ALWAYS_INLINE Element* NewElementWithTag(int nameLen, PageSource& pages) {
    auto nameRoom = static_cast<std::size_t>(nameLen);
    void* block = BlockRequests::NewBlock(sizeof(Element) + sizeof(FusedTag) + nameRoom + 1, &pages, kObjectAlignment);
    if (!block) return nullptr;
    auto* element = new (block) Element();
    auto* tag = new (BytesBehind(*element)) FusedTag();
    tag->name = BytesBehind(*tag);
    tag->name[nameRoom] = '\0';
    tag->nameLen = nameLen;
    element->tag = tag;
    return element;
}

}  // namespace qjxml
