// The recursive part of Select, walked with a list of open elements instead
// of the call stack, so that a tree of any depth the heap holds is visited.
#include <cstdint>

#include "platform/memory.h"
#include "query/select_visit.h"

namespace qjxml {

namespace {

// An element whose children are being visited, and the next one to visit.
struct OpenElement {
    QJXMLElement* element;
    int next;
};

// The open elements from the top of the walk down: the first levels in
// place, deeper ones in a heap block that doubles.
class OpenElements {
public:
    OpenElements() = default;
    ~OpenElements() {
        if (levels != inPlace) Release(levels);
    }
    OpenElements(const OpenElements&) = delete;
    OpenElements& operator=(const OpenElements&) = delete;

    bool Empty() const { return depth == 0; }
    OpenElement& Deepest() { return levels[depth - 1]; }
    void Close() { --depth; }
    bool Open(QJXMLElement* element) {
        if (depth == room && !Grow()) return false;
        levels[depth++] = {element, 0};
        return true;
    }

private:
    bool Grow() {
        if (room > SIZE_MAX / (2 * sizeof *levels)) return false;
        std::size_t grown = 2 * room;
        void* block = levels == inPlace ? Allocate(grown * sizeof *levels) : Reallocate(levels, grown * sizeof *levels);
        if (!block) return false;
        if (levels == inPlace) {
            for (std::size_t i = 0; i < depth; ++i) static_cast<OpenElement*>(block)[i] = inPlace[i];
        }
        levels = static_cast<OpenElement*>(block);
        room = grown;
        return true;
    }

    OpenElement inPlace[32];
    OpenElement* levels = inPlace;
    std::size_t depth = 0;
    std::size_t room = sizeof inPlace / sizeof *inPlace;
};

}  // namespace

// Each element is tested before its descendants, children in document order;
// the count of children is read again before each step. A child without a
// name ends its parent's children, and the walk goes on above.
bool SelectDescendants(QJXMLElement* element, SelectVisit& visit) {
    const TreeReader& tree = *visit.tree;
    OpenElements open;
    open.Open(element);
    while (!open.Empty()) {
        OpenElement& deepest = open.Deepest();
        if (deepest.next >= tree.ChildCount(deepest.element)) {
            open.Close();
            continue;
        }
        QJXMLElement* child = tree.Child(deepest.element, deepest.next++);
        const char* name = tree.Name(child);
        if (!name) {
            open.Close();
            continue;
        }
        Offer(child, name, visit);
        if (!open.Open(child)) return false;
    }
    return true;
}

}  // namespace qjxml
