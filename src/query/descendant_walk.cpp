// The recursive part of Select, walked with a list of open elements instead
// of the call stack, so that a tree of any depth the heap holds is visited.
#include "platform/small_vector.h"
#include "query/select_visit.h"

namespace qjxml {

namespace {

// An element whose children are being visited, and the next one to visit.
struct OpenElement {
    ClassedElement at;
    int next;
};

// The open elements from the top of the walk down. 32 levels live in the
// walk itself, three times the deepest nesting among the Debian files of the
// benchmark report (10), so a Select on such a document makes no heap call
// for its walk.
using OpenElements = SmallVector<OpenElement, 32>;

// Visits the open element's children from its next one on, up to the first
// that must be opened in turn, which it gives in opened: false when the
// children end first, at the count or at a child without a name. Leaves of
// the library's own are visited here without entering the list.
bool NextToOpen(OpenElement& at, SelectVisit& visit, ClassedElement* opened) {
    for (;;) {
        if (at.next >= ChildCount(at.at)) return false;
        ClassedElement child = Classed(Child(at.at, at.next++));
        if (!Offer(child, visit)) return false;
        if (MayHaveChildren(child)) {
            *opened = child;
            return true;
        }
    }
}

}  // namespace

// Each element is tested before its descendants, children in document order;
// the count of children is read again before each step. A child without a
// name ends its parent's children, and the walk goes on above.
bool SelectDescendants(ClassedElement element, SelectVisit& visit) {
    OpenElements open;
    open.Push({element, 0});
    while (!open.Empty()) {
        ClassedElement child;
        if (!NextToOpen(open.Back(), visit, &child)) {
            open.Pop();
        } else if (!open.Push({child, 0})) {
            return false;
        }
    }
    return true;
}

}  // namespace qjxml
