// What one Select looks for, and where its matches go.
#pragma once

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

// Lists the candidate if it matches. False when it has no name (no tag, or
// a tag without a name): the visit of its siblings ends there.
inline bool Offer(ClassedElement candidate, SelectVisit& visit) {
    if (candidate.own) {
        const QJXMLTag* tag = candidate.element->tag;
        if (!tag || !tag->name) return false;
        if (!visit.pattern->Matches(tag->name, tag->nameLen)) return true;
    } else {
        const char* name = candidate.element->GetName();
        if (!name) return false;
        if (!visit.pattern->Matches(name)) return true;
    }
    if (visit.condition->Admits(candidate.element, candidate.own)) visit.additions->Add(candidate.element, false);
    return true;
}

// Lists the matches among element's descendants, depth first. False when
// memory for the walk runs out; the walk then stops.
bool SelectDescendants(ClassedElement element, SelectVisit& visit);

}  // namespace qjxml
