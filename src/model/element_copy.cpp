#include <climits>

#include "model/element.h"
#include "model/own_class.h"
#include "model/tag.h"
#include "model/text_block.h"
#include "platform/memory.h"

// A deep copy is built in document order in a loop: the copy made so far is
// its own work list, since each copied element knows its parent and counts
// the children it has received. Nothing grows with the depth of the source.
// An element of a host's class is copied whole from what it writes, read
// back by a parse: the host's operations are all the library may ask it.

namespace qjxml {

namespace {

// One element without its children: its tag (a new empty one when the
// source has none), its text and an array with room for all its children.
QJXMLElement* CopyOne(const QJXMLElement& source, PageSource& pages) {
    QJXMLElement* copy = NewElement(&pages);
    if (!copy) return nullptr;
    copy->tag = source.tag ? CopyTag(*source.tag, &pages) : NewTag(&pages);
    bool complete = copy->tag != nullptr;
    if (complete && source.childCount > 0) {
        std::size_t size = sizeof(QJXMLElement*) * static_cast<std::size_t>(source.childCount);
        copy->children = static_cast<QJXMLElement**>(Allocate(size, &pages));
        complete = copy->children != nullptr;
    }
    if (complete && source.text && source.text[0]) {
        complete = AssignText(copy->text, copy->textLen, source.text, &pages);
    }
    if (!complete) {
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

}  // namespace

QJXMLElement* CopyElement(const QJXMLElement* source) {
    PageSource pages(kSmallOperationBytes);
    return CopyElement(source, pages);
}

// From an element of the copy, the walk goes down into the next source child
// it has not copied yet, or climbs when it has them all.
QJXMLElement* CopyElement(const QJXMLElement* source, PageSource& pages) {
    if (!source) return NewElement(&pages);
    QJXMLElement* root = CopyAny(*source, pages);
    if (!IsOwn(*source)) return root;
    const QJXMLElement* from = source;
    QJXMLElement* to = root;
    while (to) {
        if (to->childCount == from->childCount) {
            if (to == root) break;
            from = from->parent;
            to = to->parent;
            continue;
        }
        const QJXMLElement* next = from->children[to->childCount];
        QJXMLElement* child = CopyAny(*next, pages);
        if (!child) {
            root->Destroy(1);
            return nullptr;
        }
        child->parent = to;
        to->children[to->childCount++] = child;
        if (!IsOwn(*next)) continue;  // copied with its subtree
        from = next;
        to = child;
    }
    return root;
}

}  // namespace qjxml
