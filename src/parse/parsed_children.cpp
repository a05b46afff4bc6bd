#include "model/element.h"
#include "model/text_block.h"
#include "parse/parsing.h"

// While an element's content is parsed its child array grows in powers of
// two rather than one entry at a time, so a document with n children costs
// log n reallocations, not n copies of an ever longer array. The array is
// cut back to exactly childCount entries when the element's parse ends, so
// no caller ever sees the spare room.

namespace qjxml {

namespace {

// The entries the array holds while count children are attached: the next
// power of two, or count itself beyond the largest one.
int RoomFor(int count) {
    if (count <= 1 || count > (1 << 30)) return count;
    unsigned int room = static_cast<unsigned int>(count - 1);
    for (int shift = 1; shift < 32; shift <<= 1) room |= room >> shift;
    return static_cast<int>(room + 1);
}

// Whether the array is full with count children: its room is exactly count.
bool IsFull(int count) { return (count & (count - 1)) == 0 || count > (1 << 30); }

}  // namespace

bool MakeRoomForChildren(QJXMLElement& element, PageSource& pages) {
    int count = element.childCount;
    return IsFull(count) || ResizeChildArray(element, RoomFor(count), &pages);
}

Element* AttachNewChild(Element& element, PageSource& pages) {
    int count = element.childCount;
    if (IsFull(count) && !ResizeChildArray(element, RoomFor(count + 1), &pages)) return nullptr;
    QJXMLElement* child = NewElement(&pages);
    if (!child) return nullptr;
    element.children[element.childCount++] = child;
    child->parent = &element;
    return static_cast<Element*>(child);
}

void FitChildren(QJXMLElement& element) {
    int count = element.childCount;
    // A first child that could not be made leaves room and no child.
    if (!IsFull(count) || (count == 0 && element.children)) ResizeChildArray(element, count);
}

}  // namespace qjxml
