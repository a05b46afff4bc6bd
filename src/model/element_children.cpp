#include <cstring>

#include "model/element.h"
#include "model/own_class.h"
#include "model/tree_chain.h"
#include "platform/codepage.h"
#include "platform/memory.h"

// Insertion stores copies (only AddChild adopts the caller's object), and
// removal closes the gap by replacing every later sibling with a copy of
// itself. The child array always has exactly childCount entries.

namespace qjxml {

bool ResizeChildArray(QJXMLElement& element, int entries, PageSource* pages) {
    if (entries == 0) {
        Release(element.children);
        element.children = nullptr;
        return true;
    }
    void* resized = Reallocate(element.children, sizeof(QJXMLElement*) * static_cast<std::size_t>(entries), pages);
    if (!resized) return false;
    element.children = static_cast<QJXMLElement**>(resized);
    return true;
}

namespace {

int ChildCountOf(const QJXMLElement& element) {
    return IsOwn(element) ? element.childCount : element.GetChildCount();
}

// Whether child may be adopted by parent: it is no part of a tree yet, and
// not the root of parent's own tree, which would close a loop. Only an
// element with children can be an ancestor, so building a chain one level at
// a time never walks it.
bool MayAdopt(const QJXMLElement& parent, const QJXMLElement& child) {
    if (&child == &parent || ParentOf(child)) return false;
    if (ChildCountOf(child) == 0) return true;
    for (const QJXMLElement* above = ParentOf(parent); above; above = ParentOf(*above)) {
        if (above == &child) return false;
    }
    return true;
}

}  // namespace

unsigned char Element::AddChild(QJXMLElement* child) {
    MarkEdited(*this);
    MarkAdopted(child);
    if (!child || !MayAdopt(*this, *child) || !ResizeChildArray(*this, childCount + 1)) return 0;
    children[childCount++] = child;
    child->parent = this;
    return 1;
}

QJXMLElement* Element::AppendChild(const QJXMLElement* source) {
    int at = childCount;
    return InsertChild(at, source) ? children[at] : nullptr;
}

unsigned char Element::InsertChild(int index, const QJXMLElement* source) {
    MarkEdited(*this);
    if (index < 0) index = 0;
    if (index > childCount) index = childCount;
    QJXMLElement* copy = CopyElement(source);
    if (!copy) return 0;
    if (!ResizeChildArray(*this, childCount + 1)) {
        copy->Destroy(1);
        return 0;
    }
    std::memmove(children + index + 1, children + index, sizeof(QJXMLElement*) * (childCount - index));
    children[index] = copy;
    copy->parent = this;
    ++childCount;
    return 1;
}

// Replaces the child at position with a copy of itself. Without memory for
// the copy the child itself stays.
void Element::RenewChild(int position, PageSource& pages) {
    QJXMLElement* copy = CopyElement(children[position], pages);
    if (!copy) return;
    children[position]->Destroy(1);
    copy->parent = this;
    children[position] = copy;
}

// The children from firstMoved on have moved down over removed ones: they
// become copies of themselves, and the array shrinks to what remains. The
// copies are one operation and share its pages.
void Element::RenewMovedChildren(int firstMoved, int remaining) {
    childCount = remaining;
    PageSource pages(kSmallOperationBytes);
    for (int i = firstMoved; i < remaining; ++i) RenewChild(i, pages);
    ResizeChildArray(*this, remaining);  // a failed shrink keeps the larger array
}

// Every child is judged before any is destroyed, since the name asked for
// may be one of theirs. The children kept slide down in order, the removed
// ones gather behind them until they are destroyed.
unsigned char Element::RemoveChildren(const char* wanted) {
    MarkEdited(*this);
    int kept = 0;
    int firstGap = -1;
    for (int i = 0; i < childCount; ++i) {
        const char* name = children[i]->GetName();
        if (!wanted || (name && codepage::Compare(name, wanted) == 0)) {
            if (firstGap < 0) firstGap = kept;
            continue;
        }
        QJXMLElement* child = children[i];
        children[i] = children[kept];
        children[kept++] = child;
    }
    if (firstGap < 0) return 1;
    for (int i = kept; i < childCount; ++i) children[i]->Destroy(1);
    RenewMovedChildren(firstGap, kept);
    return 1;
}

unsigned char Element::RemoveChild(int index) {
    MarkEdited(*this);
    if (index < 0 || index >= childCount) return 0;
    children[index]->Destroy(1);
    std::memmove(children + index, children + index + 1, sizeof(QJXMLElement*) * (childCount - index - 1));
    RenewMovedChildren(index, childCount - 1);
    return 1;
}

}  // namespace qjxml
