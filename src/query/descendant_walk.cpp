// The walk of Select over a root's children and, when asked, all their
// descendants, with a list of open elements instead of the call stack, so
// that a tree of any depth the heap holds is visited.
#include "platform/inlining.h"
#include "platform/prefetch.h"
#include "platform/small_vector.h"
#include "query/select_visit.h"

namespace qjxml {

namespace {

// An element whose children are being visited, and the next one to visit.
struct OpenElement {
    ClassedElement at;
    int next;
};

// An open element as the list of them keeps it: whether it is the library's
// own rides in the sign of next (a host's is stored as ~next), so that an
// entry is two words, pushed with two stores and read back with two loads.
struct OpenEntry {
    QJXMLElement* element;
    int next;

    static OpenEntry Of(const OpenElement& open) { return {open.at.element, open.at.own ? open.next : ~open.next}; }
    bool Own() const { return next >= 0; }
    OpenElement Opened() const { return {{element, Own()}, Own() ? next : ~next}; }
};

// The open elements above the one whose children are visited, the root
// first, over a mark that ends the walk. 32 levels live in the walk itself,
// three times the deepest nesting among the Debian files of the benchmark
// report (10), so a Select on such a document makes no heap call for its
// walk.
constexpr std::size_t kOpenInPlace = 32 + 1;
using OpenElements = SmallVector<OpenEntry, kOpenInPlace>;

// A parsed tree takes its blocks from pages in document order, so the
// elements a walk reaches next lie ahead in memory; fetching that far ahead
// of each child lets the walk stream. Against no fetch, selects of the
// benchmark's 16 MB documents took 0.6 to 0.9 of the time in 64-bit and
// down to 0.86 in 32-bit (fastest of 15 rounds), where the small document
// and the text lost up to 5%; 2, 4 and 16 KiB did no better overall.
constexpr std::size_t kTreeFetchDistance = 8192;

// One walk, its name test and its condition's test of the library's own
// elements chosen once for the Select (nameWay is the pattern's way,
// ownTest the condition's), so the visit of a child of the library's own
// is a few loads and compares.
template <PreparedPattern::Way nameWay, PreparedCondition::OwnTest ownTest>
class TreeWalk {
public:
    TreeWalk(const SelectVisit& visit, int rootCount, bool recursive)
        : visit(visit),
          pattern(*visit.pattern),
          condition(*visit.condition),
          rootCount(rootCount),
          recursive(recursive) {
        open.Resize(kOpenInPlace);  // within the entries in place: no heap call, no failure
        open[0] = {nullptr, ~0};
        openTop = open.Data() + 1;
        openEnd = open.Data() + kOpenInPlace;
    }

    // The root's children are the first rootCount (read once); deeper down
    // the count is read again before each step. Each element is tested
    // before its descendants, children in document order. A child without a
    // name ends its parent's children, and the walk goes on above; at the
    // root it ends the walk with false, as running out of memory for the
    // open elements does.
    QJXML_KEPT_CALL bool Walk(ClassedElement root) {
        current = {root, 0};
        for (;;) {
            Step step = current.at.own ? OwnElements() : HostsChild();
            if (step != Step::Going) return step == Step::Done;
        }
    }

private:
    // Where a stretch of the walk ended: with the whole walk, with a stop
    // (a nameless child of the root, or no memory), or going on from
    // current, an element whose children a host's operations give or whose
    // visit left the loop of the library's own.
    enum class Step { Done, Stopped, Going };

    // The children of the library's own current element and of the own
    // elements below it, opened and closed within one loop while they are
    // the library's own; own leaves are visited here, never opened. A call
    // of its own, so that its loop has the registers to itself: inlined into
    // Walk's loop, it kept Walk's state in one of them in 32-bit. The top of
    // the open elements is a local, the pattern a copy and the condition's
    // address a local here, not fields read through the object: in 32-bit a
    // depth in the object took a store and a reload at each open and close,
    // the pattern's length a register to reach it through at each child,
    // and the condition a load through the object at each element tested.
    // It starts on a cache line of its own, so that its speed does not move
    // with changes elsewhere in the library: the same code placed 32 bytes
    // into a line, as a change to the parser left it, selected the text
    // document 15% slower in 32-bit (two builds side by side in one process).
    QJXML_KEPT_CALL QJXML_ON_ITS_OWN_LINE Step OwnElements() {
        const std::uintptr_t ownElement = own_class::TableOf(&own_class::kElementProbe);
        const own_class::AttributeTables ownAttributes;
        const PreparedPattern name = pattern;
        const PreparedCondition* const test = &condition;
        const QJXMLElement* parent = current.at.element;
        OpenEntry* top = openTop;
        int at = current.next;
        for (;;) {
            QJXMLElement* const* children = parent->children;
            int end = EndOf(parent, top);
            bool nameless = false;
            while (at < end) {
                QJXMLElement* child = children[at++];
                Prefetch(child, kTreeFetchDistance);
                if (own_class::TableOf(child) != ownElement) {
                    openTop = top;
                    current = {{const_cast<QJXMLElement*>(parent), true}, at};
                    return OpenHosts(child);
                }
                const QJXMLTag* tag = child->tag;
                if (!tag) {
                    nameless = true;
                    break;
                }
                if (name.MatchesAs<nameWay>(tag->name, tag->nameLen)) {
                    if (OfferMayHaveRunHost(child, *test, ownAttributes)) {
                        // The host may have changed the tree: the count and
                        // the array are read again.
                        children = parent->children;
                        end = EndOf(parent, top);
                    }
                } else if (!tag->name) {
                    nameless = true;
                    break;
                }
                if (child->childCount > 0 && recursive) {
                    if (top == openEnd && !(top = MoreOpen(top))) return Step::Stopped;
                    top->element = const_cast<QJXMLElement*>(parent);
                    top->next = at;
                    ++top;
                    parent = child;
                    at = 0;
                    children = parent->children;
                    end = parent->childCount;
                }
            }
            // Closed here rather than by CloseCurrent while the element above
            // is the library's own: its entry goes to the loop's variables,
            // not through current.
            if (!top[-1].Own()) {
                openTop = top;
                return CloseCurrent(nameless);
            }
            const OpenEntry& above = *--top;
            parent = above.element;
            at = above.next;
        }
    }

    // Where the visit of a parent of the library's own ends now: the root's
    // children are those counted once.
    QJXML_ALWAYS_INLINE int EndOf(const QJXMLElement* parent, const OpenEntry* top) const {
        int count = parent->childCount;
        return AtRoot(top) && rootCount < count ? rootCount : count;
    }

    // Tests a named child of the library's own and lists it when it holds.
    // True when a host's operation may have run meanwhile, in the test or in
    // the listing (a sorted placement reads the listed elements, a host's
    // among them), so the tree may have changed.
    QJXML_ALWAYS_INLINE bool OfferMayHaveRunHost(QJXMLElement* child, const PreparedCondition& test,
                                                 own_class::AttributeTables ownAttributes) {
        bool askedHost = false;
        if (!test.AdmitsOwnAs<ownTest>(child, ownAttributes, &askedHost)) return askedHost;
        visit.additions->Add(child, false);
        return true;
    }

    // The next child of a host's current element, through its operations.
    // The root's count is the one read once; any other's is asked before
    // each step.
    QJXML_RARE_PATH Step HostsChild() {
        int count = AtRoot(openTop) ? rootCount : current.at.element->GetChildCount();
        if (current.next >= count) return CloseCurrent(false);
        return OpenHosts(current.at.element->GetChild(current.next++));
    }

    // A child reached through a host's operations or of a host's class:
    // tested, and in a recursive walk opened, as only its operations can
    // tell what it holds. Without a name it ends its parent's children.
    QJXML_RARE_PATH Step OpenHosts(QJXMLElement* element) {
        ClassedElement child = Classed(element);
        if (!Offer(child, pattern, visit)) return CloseCurrent(true);
        if (!recursive) return Step::Going;
        if (openTop == openEnd && !(openTop = MoreOpen(openTop))) return Step::Stopped;
        *openTop++ = OpenEntry::Of(current);
        current = {child, 0};
        return Step::Going;
    }

    // The end of current's children: the walk goes on above, unless current
    // is the root. The entry is read field by field: copied whole, it became
    // one wide load of what a push had just stored in narrower parts, which
    // the processor cannot forward (a 64-bit select of the small document
    // took 15% longer).
    Step CloseCurrent(bool nameless) {
        if (AtRoot(openTop)) return nameless ? Step::Stopped : Step::Done;
        current = (--openTop)->Opened();
        return Step::Going;
    }

    // Whether nothing but the mark below the root is open under top. The
    // mark's entry is flagged as a host's, so the loop of the library's own
    // meets the end of the walk where it leaves for a host's entry, without
    // a test of its own at each close.
    bool AtRoot(const OpenEntry* top) const { return top == open.Data() + 1; }

    // Room for more open elements, the list at least doubled: where the
    // next entry goes now, or null when memory runs out (the list is then
    // as it was).
    QJXML_RARE_PATH OpenEntry* MoreOpen(OpenEntry* top) {
        std::size_t depth = static_cast<std::size_t>(top - open.Data());
        if (!open.Resize(2 * depth)) return nullptr;
        openEnd = open.Data() + open.Size();
        return open.Data() + depth;
    }

    const SelectVisit& visit;
    const PreparedPattern pattern;
    const PreparedCondition& condition;
    const int rootCount;
    const bool recursive;
    OpenElement current;  // the element whose children are visited
    OpenElements open;    // its entries in use run up to openTop
    OpenEntry* openTop;
    OpenEntry* openEnd;
};

template <PreparedPattern::Way nameWay>
bool WalkChildren(ClassedElement root, int count, bool recursive, const SelectVisit& visit) {
    switch (visit.condition->GetOwnTest()) {
        case PreparedCondition::OwnAll:
            return TreeWalk<nameWay, PreparedCondition::OwnAll>(visit, count, recursive).Walk(root);
        case PreparedCondition::OwnPlainPair:
            return TreeWalk<nameWay, PreparedCondition::OwnPlainPair>(visit, count, recursive).Walk(root);
        default:
            return TreeWalk<nameWay, PreparedCondition::OwnGeneral>(visit, count, recursive).Walk(root);
    }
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
