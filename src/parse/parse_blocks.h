// The blocks a parse makes for elements: the element itself, its text and
// its child array (a child made with its tag: model/fused_element.h; tags
// and attributes: model/tag.h and attribute.h).
// Each request is inlined whole where it is made, which the compiler does
// not do for the general requests of platform/memory: a call there costs
// about as much as the request.
#pragma once

#include <cstddef>
#include <new>

#include "model/element.h"
#include "platform/memory.h"

namespace qjxml {

QJXML_ALWAYS_INLINE void* ParseBlock(std::size_t size, PageSource& pages) {
    return BlockRequests::NewBlock(size, &pages, kObjectAlignment);
}

QJXML_ALWAYS_INLINE char* ParseTextBlock(std::size_t size, PageSource& pages) {
    return static_cast<char*>(BlockRequests::NewTextBlock(size, &pages));
}

// A new empty element; null when memory ran out.
QJXML_ALWAYS_INLINE Element* ParseElement(PageSource& pages) {
    void* block = ParseBlock(sizeof(Element), pages);
    return block ? new (block) Element() : nullptr;
}

}  // namespace qjxml
