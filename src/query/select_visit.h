// What one Select looks for, and where its matches go.
#pragma once

#include "platform/inlining.h"
#include "qjxmlpsr.h"
#include "query/prepared_query.h"
#include "query/sorted_batch.h"
#include "query/tree_reading.h"

namespace qjxml {

struct SelectVisit {
    const PreparedPattern* pattern;
    const PreparedCondition* condition;
    SortedBatch* additions;
};

// Lists the candidate if its name matches pattern, the visit's own (taken
// by value, so that a walk keeps it in registers), and the condition holds.
// False when it has no name (no tag, or a tag without a name): the visit of
// its siblings ends there.
QJXML_ALWAYS_INLINE bool Offer(ClassedElement candidate, const PreparedPattern& pattern, const SelectVisit& visit) {
    if (candidate.own) {
        const QJXMLTag* tag = candidate.element->tag;
        if (!tag || !tag->name) return false;
        if (!pattern.Matches(tag->name, tag->nameLen)) return true;
    } else {
        const char* name = candidate.element->GetName();
        if (!name) return false;
        if (!pattern.Matches(name)) return true;
    }
    if (visit.condition->Admits(candidate.element, candidate.own)) visit.additions->Add(candidate.element, false);
    return true;
}

// Lists the matches among the first `count` children of root (count read
// once) and, when recursive, among all their descendants, depth first.
// False when a child of root has no name, or when memory for the walk runs
// out; the walk then stops.
bool VisitChildren(ClassedElement root, int count, bool recursive, const SelectVisit& visit);

}  // namespace qjxml
