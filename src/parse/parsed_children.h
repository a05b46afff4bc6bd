// The children a parse has read for the elements still open. They wait on
// one stack, each open element's above its parent's, and an element's child
// array is filled when its parse ends, at its exact size: no array regrows
// child by child while a document is read.
#pragma once

#include "model/element.h"
#include "model/fused_element.h"
#include "parse/parse_blocks.h"
#include "platform/inlining.h"
#include "platform/small_vector.h"

namespace qjxml {

class ParsedChildren {
public:
    // root: the element the parse was called on, which may already have
    // children; every other element the parse opens is new.
    ParsedChildren(const QJXMLElement& root, PageSource& pages) : root_(root), pages_(pages) {}
    ParsedChildren(const ParsedChildren&) = delete;
    ParsedChildren& operator=(const ParsedChildren&) = delete;

    // A new empty element that will be parent's last child; null when memory
    // ran out.
    Element* Attach(QJXMLElement& parent) {
        return MakeRoomFor(parent) ? Settle(parent, ParseElement(pages_)) : nullptr;
    }

    // The same with a tag in its block, with room for a name of nameLen
    // bytes, and the tag's first attribute there too with room for its texts
    // unless first is null (model/fused_element.h). Inlined: it runs once
    // per element.
    QJXML_ALWAYS_INLINE Element* AttachNamed(QJXMLElement& parent, int nameLen, const AttributeRoom* first) {
        return MakeRoomFor(parent) ? Settle(parent, NewElementWithTag(nameLen, first, pages_)) : nullptr;
    }

    // Gives the element the children waiting for it, after those it has.
    // False when memory for its array ran out: those children are then
    // destroyed, and the element keeps the ones it had.
    bool Close(QJXMLElement& element) { return HasNoneFor(element) || GiveChildren(element); }

    // Whether no child waits for the element: it is itself the last one
    // waiting, or the root and nothing waits.
    bool HasNoneFor(const QJXMLElement& element) const {
        return waiting_.Empty() || (&element != &root_ && waiting_[waiting_.Size() - 1] == &element);
    }

    // The same for an element the parse opened, which waits among its
    // parent's children.
    bool HasNoneForChild(const QJXMLElement& child) const { return waiting_[waiting_.Size() - 1] == &child; }

private:
    // The stack grows, and the parent's array is made, before a child is
    // made: a child made always has its place, and its block is the last of
    // its page while its start tag and first text are read, so its text can
    // go in the block (model/fused_element.h).
    QJXML_ALWAYS_INLINE bool MakeRoomFor(QJXMLElement& parent) {
        if (!waiting_.Resize(waiting_.Size() + 1)) return false;
        // The root first: a flat document's children, all the root's, then
        // take one test.
        if (&parent == &root_ || parent.children || ReserveArray(parent)) return true;
        waiting_.Pop();
        return false;
    }

    QJXML_ALWAYS_INLINE Element* Settle(QJXMLElement& parent, Element* child) {
        if (!child) return Unattached(parent);
        child->parent = &parent;
        waiting_.Back() = child;
        return child;
    }

    bool GiveChildren(QJXMLElement& element);
    Element* Unattached(QJXMLElement& parent);
    bool ReserveArray(QJXMLElement& parent);
    void* Renewed(QJXMLElement& element, std::size_t bytes);

    // Where the element's own waiting children start on the stack: just
    // above the element itself, which waits among its parent's.
    std::size_t FirstOf(const QJXMLElement& element) const;

    SmallVector<QJXMLElement*, 64> waiting_;
    const QJXMLElement& root_;
    PageSource& pages_;
};

// The array of an element is made where its first child is read, so that
// a walk of the tree finds it beside the element rather than past its whole
// subtree (a write of the deep shape took two to three times as long). It is
// sized as the previous sibling's was, which most documents repeat, up to a
// few entries; it is fitted to its exact count when the element closes.
// Inlined into the attach, as a call it cost the deep shape 2% more.
QJXML_ALWAYS_INLINE bool ParsedChildren::ReserveArray(QJXMLElement& parent) {
    constexpr int kMostReserved = 16;
    std::size_t size = waiting_.Size();  // the new child's place, then parent
    const QJXMLElement* sibling = size >= 3 ? waiting_[size - 3] : nullptr;
    int entries = sibling && sibling->parent == parent.parent ? sibling->childCount : 1;
    if (entries < 1) entries = 1;
    if (entries > kMostReserved) entries = kMostReserved;
    void* array = ParseBlock(sizeof(QJXMLElement*) * static_cast<std::size_t>(entries), pages_);
    parent.children = static_cast<QJXMLElement**>(array);
    return array != nullptr;
}

}  // namespace qjxml
