// Select: the children of a root, or all its descendants, whose name matches
// a pattern and which satisfy a condition.
#include "query/selection_list.h"

namespace qjxml {

// The flag is the result of the last addition at any depth, so a call whose
// matches all lie below the root's children reports them too. A child
// without a name ends the visit with 0 at the top level; deeper down it ends
// only its own parent's children and leaves the flag as it was.
unsigned char SelectionList::Select(const char* pattern, QJXMLElement* root, unsigned char recursive,
                                    const char* condition, const char* sortKey) {
    if (!pattern) return 0;
    PatternKind patternKind = ClassifyPattern(pattern);
    Clear();
    WorkBuffer work;
    ParsedCondition parsed;
    if (!SplitQueryCondition(condition, ClassifyCondition(condition), work, &parsed)) return 0;
    if (!root) return 0;
    SelectVisit visit = {pattern, patternKind, &parsed, sortKey, recursive, 0};
    int children = root->GetChildCount();
    if (children == 0) {
        if (SatisfiesCondition(root, parsed)) visit.flag = Add(root, sortKey, 0);
        return visit.flag;
    }
    for (int i = 0; i < children; ++i) {
        QJXMLElement* child = root->GetChild(i);
        const char* name = child->GetName();
        if (!name) return 0;
        Offer(child, name, visit);
        if (recursive) SelectDescendants(child, visit);
    }
    return visit.flag;
}

void SelectionList::SelectDescendants(QJXMLElement* element, SelectVisit& visit) {
    for (int i = 0; i < element->GetChildCount(); ++i) {
        QJXMLElement* child = element->GetChild(i);
        const char* name = child->GetName();
        if (!name) return;
        Offer(child, name, visit);
        if (visit.recursive) SelectDescendants(child, visit);
    }
}

// Unrecognised conditions and a lone "value" comparison act as none at all.
void SelectionList::Offer(QJXMLElement* candidate, const char* name, SelectVisit& visit) {
    if (!MatchPattern(visit.pattern, name, visit.patternKind)) return;
    const ParsedCondition& condition = *visit.condition;
    bool unconditional = condition.kind == ConditionNone || condition.kind == ConditionValue;
    if (unconditional || SatisfiesCondition(candidate, condition)) visit.flag = Add(candidate, visit.sortKey, 0);
}

}  // namespace qjxml
