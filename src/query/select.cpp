// Select: the children of a root, or all its descendants, whose name matches
// a pattern and which satisfy a condition.
#include "query/select_visit.h"
#include "query/selection_list.h"

namespace qjxml {

// A childless root is the only candidate, by the condition alone; among
// children a condition of no known form counts as none. The flag is the
// result of the last addition at any depth, so a call whose matches all lie
// below the root's children reports them too. A child without a name ends
// the visit with 0 at the top level; deeper down it ends only its own
// parent's children and leaves the flag as it was. When memory for walking
// deeper runs out, the visit ends there with 0 and the list keeps what it
// found so far.
unsigned char SelectionList::Select(const char* pattern, QJXMLElement* root, unsigned char recursive,
                                    const char* condition, const char* sortKey) {
    if (!pattern) return 0;
    PatternKind patternKind = ClassifyPattern(pattern);
    WorkBuffer work;
    ParsedCondition parsed;
    if (!SplitQueryCondition(condition, ClassifyCondition(condition), work, &parsed) || !root) {
        Clear();
        return 0;
    }
    EmptyKeepingArray();
    ClassedElement top = Classed(root);
    int children = ChildCount(top);
    if (children == 0) {
        bool admitted = PreparedCondition(parsed, UnknownCondition::AdmitsNone).Admits(root, top.own);
        unsigned char added = admitted ? Add(root, sortKey, 0) : 0;
        FitArrayToCount();
        return added;
    }
    SortedBatch additions(*this, sortKey, true);
    PreparedPattern preparedPattern(pattern, patternKind);
    PreparedCondition preparedCondition(parsed, UnknownCondition::AdmitsAll);
    SelectVisit visit = {&preparedPattern, &preparedCondition, &additions};
    bool complete = VisitChildren(top, children, recursive, visit);
    bool lastAddResult = additions.Finish();
    FitArrayToCount();
    return complete && lastAddResult;
}

}  // namespace qjxml
