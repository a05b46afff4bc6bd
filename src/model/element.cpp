#include "model/element.h"

#include <cstdint>

#include "model/tree_chain.h"
#include "model/inline_text.h"
#include "model/own_class.h"
#include "model/tag.h"
#include "model/text_block.h"
#include "platform/inlining.h"
#include "platform/memory.h"
#include "platform/prefetch.h"

namespace qjxml {

QJXMLElement* NewElement(PageSource* pages) { return New<Element>(pages); }

namespace {

// An element that goes, once it has no children left. Its fields are not
// cleared: the teardown then only reads the tree's memory, and the cache
// lines it leaves are not written back.
void ReleaseElement(QJXMLElement* element) {
    Release(element->children);
    // Every element's tag is a Tag; a fused one goes with the element's block.
    if (element->tag) static_cast<Tag*>(element->tag)->Tag::Destroy(IsFused(*element->tag) ? 0 : 1);
    Release(ResizableText(*element));
    Release(element);
}

// The blocks of an element that stays, left empty.
void ReleaseOwnBlocks(QJXMLElement& element) {
    Release(element.children);
    element.children = nullptr;
    if (element.tag) element.tag->Destroy(1);
    element.tag = nullptr;
    Release(ResizableText(element));
    element.text = nullptr;
    element.textLen = 0;
}

// The fields of an element whose blocks went with its chain's pages.
void ForgetOwnBlocks(QJXMLElement& element) {
    element.children = nullptr;
    element.childCount = 0;
    element.tag = nullptr;
    element.text = nullptr;
    element.textLen = 0;
}

// What the walk reads next lies mostly a little further on in memory, so it
// is fetched while this element goes.
void FetchFollowingBlocks(const QJXMLElement* element) {
    for (std::size_t line = 4; line < 8; ++line) Prefetch(element, 64 * line);
}

// For an element that goes and is the root of a chain: a clean chain goes
// whole, and all the element holds with it (true: nothing left to walk); any
// other lets go of its pages, which then go with their last blocks. Kept
// out of the walk, which then inlines the release of every tag.
QJXML_KEPT_CALL bool HandedBackWhole(const QJXMLElement& element) {
    PageChain* chain = RootedChain(element);
    if (!chain) return false;
    if (!chain->clean) {
        LetGo(chain);
        return false;
    }
    ReleaseWhole(chain);
    return true;
}

// Whether the element's tag lies in the element's own page: then the
// element is no chain's root (a root's own block never lies in its chain),
// found without reading the tag, which the walk reaches only on its way back.
bool TagSharesItsPage(const QJXMLElement& element) {
    using namespace block_layout;
    BlockHeader* header = HeaderOf(&element);
    if (header->pageOffset == 0) return false;
    auto page = reinterpret_cast<std::uintptr_t>(PageOf(header));
    auto tag = reinterpret_cast<std::uintptr_t>(element.tag);
    return tag > page && tag - page < PageOf(header)->size;
}

// The subtree is torn down in a loop that needs no memory and no stack per
// level: it goes down through each element's children, first to last (the
// order in which a parse laid their blocks out, so the walk reads memory
// forward), releases an element once it has no children left, and climbs
// back through the parent link, which it sets on the way down. An element's
// text length, which its release does not need, counts the children it has
// gone through. The walk stops at the top element, whose own parent may
// still hold it. A child of a host's class goes through its own destructor,
// with all it holds. A function of its own, so that the releases it makes
// stay inlined in it.
QJXML_KEPT_CALL void ReleaseSubtree(QJXMLElement& top) {
    QJXMLElement* at = &top;
    top.textLen = 0;
    for (;;) {
        if (at->textLen < at->childCount) {
            QJXMLElement* child = at->children[at->textLen++];
            if (!IsOwn(*child)) {
                child->Destroy(1);
                continue;
            }
            if (!TagSharesItsPage(*child) && HandedBackWhole(*child)) {
                Release(child);
                continue;
            }
            if (child->parent != at) child->parent = at;
            child->textLen = 0;
            FetchFollowingBlocks(child);
            at = child;
            continue;
        }
        if (at == &top) break;
        QJXMLElement* above = at->parent;
        ReleaseElement(at);
        at = above;
    }
    top.childCount = 0;
}

}  // namespace

// Without bit 0 the element is left empty, its memory a block of the
// library, which only the library releases.
//
// The root of a clean chain needs no walk. While the chain is clean, every
// block its subtree holds but its own lies in the chain's pages and heap
// blocks, and no other object holds one of them: the chain's parse made
// them all, a release only takes a block off the lists, and every operation
// that could bring in a block from elsewhere (the heap, another operation's
// pages, a host's object, another chain's root) or hand one to another tree
// marks the chain at its entry (model/tree_chain.h). So the pages and heap
// blocks go back to the heap whole, one call each. A clean root that the
// walk reaches, adopted with AddChild, goes the same way.
void* Element::Destroy(unsigned int flags) {
    MarkBlockEdited(this);  // an inner element leaves its tree
    if (HandedBackWhole(*this)) {
        ForgetOwnBlocks(*this);
    } else {
        ReleaseSubtree(*this);
        ReleaseOwnBlocks(*this);
    }
    parent = nullptr;
    if (flags & 1) qjxml::Release(this);
    return this;
}

const char* Element::GetAttributeNameAt(int index) const {
    return (tag && index >= 0) ? tag->GetAttributeNameAt(index) : nullptr;
}

const char* Element::GetAttributeValueAt(int index) const {
    return (tag && index >= 0) ? tag->GetAttributeValueAt(index) : nullptr;
}

const char* Element::GetAttributeValue(const char* wanted) const {
    return (tag && wanted) ? tag->GetAttributeValue(wanted) : nullptr;
}

QJXMLElement* Element::GetChild(int index) const {
    return (index >= 0 && index < childCount) ? children[index] : nullptr;
}

QJXMLElement* Element::GetParent() const { return parent; }

QJXMLElement* ParentOf(const QJXMLElement& element) { return IsOwn(element) ? element.parent : element.GetParent(); }

const char* Element::GetName() const { return tag ? tag->GetName() : nullptr; }

int Element::GetChildCount() const { return childCount; }

unsigned char Element::HasAttribute(const char* wanted) const {
    return (tag && wanted && tag->HasAttribute(wanted)) ? 1 : 0;
}

// Without memory for the copy the old text stays.
void Element::SetText(const char* newText) {
    MarkEdited(*this);
    ReplaceText(text, textLen, HasInlineText(*this),
                [&](char*& block, int& length) { return AssignText(block, length, newText); });
}

bool GiveTextItsOwnBlock(QJXMLElement& element, PageSource* pages) {
    if (!HasInlineText(element)) return true;
    return ReplaceText(element.text, element.textLen, true, [&](char*& block, int& length) {
        return AssignBytes(block, length, element.text, element.textLen, pages);
    });
}

}  // namespace qjxml
