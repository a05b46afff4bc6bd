// A tree's chain (platform/page_chain.h): where a parse makes one, and the
// marks that keep it honest. A chain is clean while every block reachable
// from its root, but the root's own, lies in its pages or heap blocks, and
// nothing outside the root's subtree holds one of them; its root is then
// torn down by handing its pages back (Element::Destroy). Every operation
// that could break that clears the flag at its entry, one call per
// operation: it finds the chain from its object's block in a few reads.
#pragma once

#include "model/own_class.h"
#include "platform/page_chain.h"
#include "qjxmlpsr.h"

namespace qjxml {

// The chain whose root the element is, found through its tag, which the
// chain's parse made and nothing replaces while the element lives; null
// when it is none. A fused tag has no block of its own, and its element,
// a child the parse made, is no root.
inline PageChain* RootedChain(const QJXMLElement& element) {
    if (!element.tag || IsFused(*element.tag)) return nullptr;
    PageChain* chain = ChainOf(element.tag);
    return chain && chain->root == &element ? chain : nullptr;
}

// A fused tag lies in its element's block.
inline void MarkEdited(const QJXMLTag& tag) {
    MarkBlockEdited(IsFused(tag) ? static_cast<const void*>(&OwnerOf(tag)) : &tag);
}

// The chain the element lies in and the one it is the root of.
inline void MarkEdited(const QJXMLElement& element) {
    MarkBlockEdited(&element);
    if (element.tag) MarkEdited(*element.tag);
}

// A fused attribute lies in its element's block.
inline void MarkEdited(const QJXMLAttribute& attribute) {
    MarkBlockEdited(IsFused(attribute) ? static_cast<const void*>(&OwnerOf(attribute)) : &attribute);
}

// What an adoption takes leaves the chain it lay in. A root adopted with
// its chain keeps it clean: its subtree still holds every block of the
// chain, and the teardown that reaches it hands the pages back.
inline void MarkAdopted(const QJXMLElement* element) {
    if (element && IsOwn(*element)) MarkBlockEdited(element);
}

inline void MarkAdopted(const QJXMLAttribute* attribute) {
    if (attribute && IsOwn(*attribute)) MarkEdited(*attribute);
}

// A parse into an element that is empty (no tag, text or children) of a
// text that fills whole pages makes a chain rooted at the element (null when
// memory runs out for it, and the parse takes plain pages); any other parse
// edits the element. The chain's parse keeps it clean. Out of line, so
// that the parse loop, inlined into Parse, keeps its registers.
PageChain* ChainForParse(const QJXMLElement& element, std::size_t textBytes);

// A chain is found from its root's tag: one whose parse made none lets go
// (its source of pages may still hold a page: it goes when that lets go).
void SettleChain(const QJXMLElement& element, PageChain* chain);

}  // namespace qjxml
