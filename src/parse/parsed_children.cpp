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
    if (count == 0) return 0;
    int room = 1;
    while (room < count && room < (1 << 30)) room <<= 1;
    return room < count ? count : room;
}

}  // namespace

bool MakeRoomForChildren(QJXMLElement& element, PageSource& pages) {
    int count = element.childCount;
    return RoomFor(count) == count || ResizeChildArray(element, RoomFor(count), &pages);
}

Element* AttachNewChild(Element& element, PageSource& pages) {
    int count = element.childCount;
    if (count == RoomFor(count) && !ResizeChildArray(element, RoomFor(count + 1), &pages)) return nullptr;
    QJXMLElement* child = NewElement(&pages);
    if (!child) return nullptr;
    element.children[element.childCount++] = child;
    child->parent = &element;
    return static_cast<Element*>(child);
}

void FitChildren(QJXMLElement& element) {
    int count = element.childCount;
    if (RoomFor(count) != count) ResizeChildArray(element, count);
}

}  // namespace qjxml
