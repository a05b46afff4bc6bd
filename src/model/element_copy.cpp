#include <climits>

#include "model/element.h"
#include "model/own_class.h"
#include "model/tag.h"
#include "model/text_block.h"
#include "model/tree_chain.h"
#include "platform/memory.h"

// A deep copy is built in document order in a loop: the copy made so far is
// its own work list, since each copied element knows its parent and counts
// the children it has received. Nothing grows with the depth of the source.
// An element of a host's class is copied whole from what it writes, read
// back by a parse: the host's operations are all the library may ask it.

namespace qjxml {

namespace {

// Gives an empty element what the source holds but its children: its tag
// (a new empty one when the source has none), its text and an array with
// room for all its children. False when memory ran out part way.
bool FillCopy(QJXMLElement& copy, const QJXMLElement& source, PageSource& pages) {
    copy.tag = source.tag ? CopyTag(*source.tag, &pages) : NewTag(&pages);
    if (!copy.tag) return false;
    if (source.childCount > 0) {
        std::size_t size = sizeof(QJXMLElement*) * static_cast<std::size_t>(source.childCount);
        copy.children = static_cast<QJXMLElement**>(Allocate(size, &pages));
        if (!copy.children) return false;
    }
    return !(source.text && source.text[0]) || AssignText(copy.text, copy.textLen, source.text, &pages);
}

// One element without its children.
QJXMLElement* CopyOne(const QJXMLElement& source, PageSource& pages) {
    QJXMLElement* copy = NewElement(&pages);
    if (copy && !FillCopy(*copy, source, pages)) {
        copy->Destroy(1);
        return nullptr;
    }
    return copy;
}

// The host's element with its subtree, as its own Write puts it.
QJXMLElement* CopyHostElement(const QJXMLElement& source, PageSource& pages) {
    QJXMLElement* copy = NewElement(&pages);
    if (!copy) return nullptr;
    int length = source.GetLength();
    char* written = length >= 0 && length < INT_MAX
                        ? static_cast<char*>(AllocateText(static_cast<std::size_t>(length) + 1))
                        : nullptr;
    if (written) {
        int end = 0;
        source.Write(written, &end);
        if (end >= 0 && end <= length) {
            int position = 0;
            copy->Parse(written, &position, end);
        }
        Release(written);
    }
    if (!written || (!copy->tag && !(copy->tag = NewTag(&pages)))) {
        copy->Destroy(1);
        return nullptr;
    }
    return copy;
}

QJXMLElement* CopyAny(const QJXMLElement& source, PageSource& pages) {
    return IsOwn(source) ? CopyOne(source, pages) : CopyHostElement(source, pages);
}

// Copies the subtree below source under root, its copy. From an element of
// the copy, the walk goes down into the next source child it has not copied
// yet, or climbs when it has them all. False when memory ran out part way:
// the copy then holds what was made, each element with its children so far.
bool CopyBelow(QJXMLElement& root, const QJXMLElement& source, PageSource& pages) {
    const QJXMLElement* from = &source;
    QJXMLElement* to = &root;
    for (;;) {
        if (to->childCount == from->childCount) {
            if (to == &root) return true;
            from = from->parent;
            to = to->parent;
            continue;
        }
        const QJXMLElement* next = from->children[to->childCount];
        QJXMLElement* child = CopyAny(*next, pages);
        if (!child) return false;
        child->parent = to;
        to->children[to->childCount++] = child;
        if (!IsOwn(*next)) continue;  // copied with its subtree
        from = next;
        to = child;
    }
}

// The copy of a parsed document's root keeps its pages on a chain of its
// own, as the parse did, so that it too goes back to the heap whole; its own
// block comes from the heap, as a new root's does. The chain's pages go
// only once the source of pages has let go of its last one.
QJXMLElement* CopyOnChain(const QJXMLElement& source) {
    QJXMLElement* root = NewElement();
    if (!root) return nullptr;
    PageChain* chain = NewPageChain(root);
    bool complete;
    {
        PageSource pages = PageSource::ForChain(chain);
        complete = FillCopy(*root, source, pages) && CopyBelow(*root, source, pages);
    }
    SettleChain(*root, chain);
    if (complete) return root;
    root->Destroy(1);
    return nullptr;
}

}  // namespace

QJXMLElement* CopyElement(const QJXMLElement* source) {
    if (source && IsOwn(*source) && RootedChain(*source)) return CopyOnChain(*source);
    PageSource pages(kSmallOperationBytes);
    return CopyElement(source, pages);
}

QJXMLElement* CopyElement(const QJXMLElement* source, PageSource& pages) {
    if (!source) return NewElement(&pages);
    QJXMLElement* root = CopyAny(*source, pages);
    if (!root || !IsOwn(*source) || CopyBelow(*root, *source, pages)) return root;
    root->Destroy(1);
    return nullptr;
}

}  // namespace qjxml
