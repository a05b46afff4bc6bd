// The walk of Select over a root's children and, when asked, all their
// descendants, with a list of open elements instead of the call stack, so
// that a tree of any depth the heap holds is visited.
#include <climits>

#include "platform/small_vector.h"
#include "query/select_visit.h"

namespace qjxml {

namespace {

// An element whose children are being visited, and the next one to visit.
struct OpenElement {
    ClassedElement at;
    int next;
};

// The open elements below the root's children. 32 levels live in the walk
// itself, three times the deepest nesting among the Debian files of the
// benchmark report (10), so a Select on such a document makes no heap call
// for its walk.
using OpenElements = SmallVector<OpenElement, 32>;

// Where a visit of one element's children stopped: at a child to open in
// turn, at the end of the children, or at a child without a name.
enum class Step { Open, End, Nameless };

// One walk, its name test chosen once for the Select (nameWay is the
// pattern's way), so the visit of a child of the library's own is a few
// loads and compares.
template <PreparedPattern::Way nameWay>
class TreeWalk {
public:
    explicit TreeWalk(const SelectVisit& visit) : visit(visit), pattern(*visit.pattern) {}

    // The root's children are the first `count` (read once); deeper down the
    // count is read again before each step.
    bool Children(ClassedElement root, int count, bool recursive) {
        int next = 0;
        for (;;) {
            ClassedElement child;
            Step step = root.own ? OwnChildren(root.element, count, &next, &child)
                                 : HostsChildren(root, [count] { return count; }, &next, &child);
            if (step != Step::Open) return step == Step::End;
            if (recursive && !Descendants(child)) return false;
        }
    }

private:
    // Each element is tested before its descendants, children in document
    // order. A child without a name ends its parent's children, and the walk
    // goes on above. False when memory for the open elements runs out.
    bool Descendants(ClassedElement element) {
        if (!open.Push({element, 0})) return false;
        while (!open.Empty()) {
            OpenElement& deepest = open.Back();
            ClassedElement child;
            Step step = deepest.at.own
                            ? OwnChildren(deepest.at.element, INT_MAX, &deepest.next, &child)
                            : HostsChildren(deepest.at, [&deepest] { return deepest.at.element->GetChildCount(); },
                                            &deepest.next, &child);
            if (step != Step::Open) {
                open.Pop();
            } else if (!open.Push({child, 0})) {
                return false;
            }
        }
        return true;
    }

    // The children of an element of the library's own from *next on, below
    // limit and below its count read before each step; its own children
    // without children of their own are visited here, never opened.
    Step OwnChildren(const QJXMLElement* parent, int limit, int* next, ClassedElement* opened) {
        const std::uintptr_t ownElement = own_class::TableOf(&own_class::kElementProbe);
        int at = *next;
        Step step = Step::End;
        while (at < limit && at < parent->childCount) {
            QJXMLElement* child = parent->children[at++];
            if (own_class::TableOf(child) != ownElement) {
                step = Offer({child, false}, pattern, visit) ? Step::Open : Step::Nameless;
                *opened = {child, false};
                break;
            }
            const QJXMLTag* tag = child->tag;
            if (!tag || !tag->name) {
                step = Step::Nameless;
                break;
            }
            if (pattern.MatchesAs<nameWay>(tag->name, tag->nameLen) && visit.condition->Admits(child, true)) {
                visit.additions->Add(child, false);
            }
            if (child->childCount > 0) {
                *opened = {child, true};
                step = Step::Open;
                break;
            }
        }
        *next = at;
        return step;
    }

    // The children of a host's element, through its operations: each one is
    // opened, as only its operations can tell what it holds.
    template <class CountNow>
    Step HostsChildren(ClassedElement parent, CountNow countNow, int* next, ClassedElement* opened) {
        if (*next >= countNow()) return Step::End;
        ClassedElement child = Classed(parent.element->GetChild((*next)++));
        if (!Offer(child, pattern, visit)) return Step::Nameless;
        *opened = child;
        return Step::Open;
    }

    const SelectVisit& visit;
    const PreparedPattern pattern;
    OpenElements open;
};

template <PreparedPattern::Way nameWay>
bool WalkChildren(ClassedElement root, int count, bool recursive, const SelectVisit& visit) {
    return TreeWalk<nameWay>(visit).Children(root, count, recursive);
}

}  // namespace

bool VisitChildren(ClassedElement root, int count, bool recursive, const SelectVisit& visit) {
    switch (visit.pattern->GetWay()) {
        case PreparedPattern::Any:
            return WalkChildren<PreparedPattern::Any>(root, count, recursive, visit);
        case PreparedPattern::Plain:
            return WalkChildren<PreparedPattern::Plain>(root, count, recursive, visit);
        default:
            return WalkChildren<PreparedPattern::General>(root, count, recursive, visit);
    }
}

}  // namespace qjxml
