// The walk that the measuring, writing and outline passes share: pre-order
// over a subtree, with the path held in a work list instead of the call
// stack, so that a tree of any depth the heap holds can be walked on a small
// thread stack. The path follows the children arrays alone; parent links are
// never climbed, so a link that disagrees with the arrays cannot lead the
// walk out of the subtree. A host's element is entered through the
// visitor's EnterHost, and its children, when the visitor goes into them,
// are asked for through its GetChildCount and GetChild.
#pragma once

#include "model/own_class.h"
#include "platform/prefetch.h"
#include "platform/small_vector.h"
#include "qjxmlpsr.h"

namespace qjxml {

// What a visitor's Enter returns instead of a level: leave out the element's
// subtree (and its Leave), or end the walk.
constexpr int kSkipSubtree = -1;
constexpr int kStopWalk = -2;

struct WalkFrame {
    const QJXMLElement* element;
    int next;   // the child to visit next
    int level;  // what the visitor's Enter gave for the element
    bool own;   // whether the element is of the library's own class
};

// The children of an element of either kind; a host's negative count is none.
inline int ChildCountOf(const QJXMLElement& element, bool own) {
    if (own) return element.childCount;
    int count = element.GetChildCount();
    return count > 0 ? count : 0;
}

// The open elements above the current one. The first 64 levels need no
// memory, as hosts are told: six times the deepest nesting among the 45
// Debian files of the benchmark report (10 levels), so their walks make no
// heap call; the report's 90-level chains make one.
using WalkPath = SmallVector<WalkFrame, 64>;

// A visitor's kFetchAhead asks for the first three cache lines of the
// sibling that many children ahead of each one entered (0 for none): an
// element of a parsed tree, with its tag and first attribute, takes two or
// three. The 64-bit writing pass, with its stores, keeps fewer children in
// flight than the processor's own prefetch needs: hints 8 children ahead took
// 16 MB of tiny elements from 16.4 to 15.2 ms. The measuring pass, with half
// its instructions, gained nothing from them, nor from one line 16 or 32
// children ahead (11.8 ms either way); hints at a fixed distance past each
// child, 1 to 16 KiB, as Select's walk gives, did not make it faster either.
QJXML_ALWAYS_INLINE void FetchSibling(const QJXMLElement* sibling) {
    Prefetch(sibling);
    Prefetch(sibling, 64);
    Prefetch(sibling, 128);
}

// Calls visitor.Enter(element, walkParent, parentLevel) on every element of
// the subtree in pre-order (walkParent null for the root, which is one of
// the library's own), or visitor.EnterHost with the same arguments for a
// host's element, and visitor.Leave(element, level) after the children of
// each element entered with a level, given that level. Leave returning false
// ends the walk. The result is false when the walk ended early or its path
// could not grow, true otherwise.
//
// A visitor whose kWalksHostChildren is false takes a host's element whole
// in EnterHost: the walk goes on with its next sibling, and the tests for a
// host's element are then left out of the loop over the library's own.
template <class Visitor>
bool WalkSubtree(const QJXMLElement& root, Visitor& visitor) {
    constexpr bool hosts = Visitor::kWalksHostChildren;
    int level = visitor.Enter(root, nullptr, 0);
    if (level < 0) return level == kSkipSubtree;
    // The walk works on a copy of the visitor that no pointer reaches, so
    // that its state stays in registers across the stores of an output
    // cursor, which could otherwise alias it.
    Visitor local = visitor;
    bool complete = false;
    WalkPath path;
    const QJXMLElement* element = &root;
    bool own = true;
    int count = root.childCount;
    int next = 0;
    for (;;) {
        if (next < count) {
            const QJXMLElement* child;
            if (own) {
                if (Visitor::kFetchAhead && next + Visitor::kFetchAhead < count)
                    FetchSibling(element->children[next + Visitor::kFetchAhead]);
                child = element->children[next++];
            } else if (!(child = element->GetChild(next++))) {
                continue;
            }
            bool childOwn = IsOwn(*child);
            int childLevel = childOwn ? local.Enter(*child, element, level) : local.EnterHost(*child, element, level);
            if (childLevel < 0) {
                if (childLevel == kStopWalk) break;
                continue;
            }
            if (!hosts && !childOwn) continue;
            int childCount = ChildCountOf(*child, childOwn);
            if (childCount <= 0) {
                if (!local.Leave(*child, childLevel)) break;
                continue;
            }
            if (!path.Push(WalkFrame{element, next, level, own})) break;
            element = child;
            own = hosts ? childOwn : true;
            count = childCount;
            next = 0;
            level = childLevel;
            continue;
        }
        if (!local.Leave(*element, level)) break;
        if (path.Empty()) {
            complete = true;
            break;
        }
        WalkFrame frame = path.Pop();
        element = frame.element;
        own = hosts ? frame.own : true;
        count = ChildCountOf(*element, own);
        next = frame.next;
        level = frame.level;
    }
    visitor = local;
    return complete;
}

}  // namespace qjxml
