#include <cstring>

#include "model/element.h"
#include "platform/codepage.h"
#include "platform/memory.h"

// Insertion stores copies (only AddChild adopts the caller's object), and
// removal closes the gap by replacing every later sibling with a copy of
// itself. The child array always has exactly childCount entries.

namespace qjxml {

bool Element::ResizeChildren(int newCount) {
    if (newCount == 0) {
        qjxml::Release(children);
        children = nullptr;
        return true;
    }
    void* resized = Reallocate(children, sizeof(QJXMLElement*) * static_cast<std::size_t>(newCount));
    if (!resized) return newCount < childCount;  // a failed shrink keeps the larger array
    children = static_cast<QJXMLElement**>(resized);
    return true;
}

unsigned char Element::AddChild(QJXMLElement* child) {
    if (!child || !ResizeChildren(childCount + 1)) return 0;
    children[childCount++] = child;
    child->parent = this;
    return 1;
}

QJXMLElement* Element::AppendChild(const QJXMLElement* source) {
    int at = childCount;
    return InsertChild(at, source) ? children[at] : nullptr;
}

unsigned char Element::InsertChild(int index, const QJXMLElement* source) {
    if (index < 0) index = 0;
    if (index > childCount) index = childCount;
    QJXMLElement* copy = CopyElement(source);
    if (!copy) return 0;
    if (!ResizeChildren(childCount + 1)) {
        copy->Destroy(1);
        return 0;
    }
    std::memmove(children + index + 1, children + index, sizeof(QJXMLElement*) * (childCount - index));
    children[index] = copy;
    copy->parent = this;
    ++childCount;
    return 1;
}

// Moves the child at `from` into the empty position `to` as a copy of itself.
// Without memory for the copy the child itself moves.
void Element::MoveChildDown(int from, int to) {
    QJXMLElement* original = children[from];
    children[from] = nullptr;
    QJXMLElement* copy = CopyElement(original);
    if (copy) {
        original->Destroy(1);
        copy->parent = this;
        children[to] = copy;
    } else {
        children[to] = original;
    }
}

// Fills the empty positions from firstGap on with the children after them,
// keeping their order, and shrinks the array to what remains.
void Element::CloseGaps(int firstGap) {
    int kept = firstGap;
    for (int i = firstGap + 1; i < childCount; ++i) {
        if (children[i]) MoveChildDown(i, kept++);
    }
    ResizeChildren(kept);
    childCount = kept;
}

unsigned char Element::RemoveChildren(const char* wanted) {
    int firstGap = -1;
    for (int i = 0; i < childCount; ++i) {
        const char* name = children[i]->GetName();
        if (wanted && !(name && codepage::Compare(name, wanted) == 0)) continue;
        children[i]->Destroy(1);
        children[i] = nullptr;
        if (firstGap < 0) firstGap = i;
    }
    if (firstGap >= 0) CloseGaps(firstGap);
    return 1;
}

unsigned char Element::RemoveChild(int index) {
    if (index < 0 || index >= childCount) return 0;
    children[index]->Destroy(1);
    children[index] = nullptr;
    CloseGaps(index);
    return 1;
}

}  // namespace qjxml
