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

// Lists the candidate, whose name is not null, if it matches.
inline void Offer(ClassedElement candidate, const char* name, SelectVisit& visit) {
    if (visit.pattern->Matches(name) && visit.condition->Admits(candidate.element, candidate.own)) {
        visit.additions->Add(candidate.element, false);
    }
}

// Lists the matches among element's descendants, depth first. False when
// memory for the walk runs out; the walk then stops.
bool SelectDescendants(ClassedElement element, SelectVisit& visit);

}  // namespace qjxml
