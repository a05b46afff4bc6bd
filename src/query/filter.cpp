// Filter: the elements of another list that satisfy an attribute condition,
// each listed at most once, among what the list already holds.
#include "query/selection_list.h"

namespace qjxml {

unsigned char SelectionList::Filter(const QJXMLListElement* source, const char* condition, const char* sortKey) {
    if (!condition) return 0;
    ConditionKind kind = ClassifyCondition(condition);
    if (kind != ConditionAttribute) return 0;
    WorkBuffer work;
    ParsedCondition parsed;
    if (!SplitQueryCondition(condition, kind, work, &parsed)) return 0;
    if (!source) return 0;
    unsigned char flag = 0;
    int listed = source->GetCount();
    for (int i = 0; i < listed; ++i) {
        QJXMLElement* element = source->GetAt(i);  // a host's own list may give null
        if (element && SatisfiesCondition(element, parsed)) flag = Add(element, sortKey, 1);
    }
    return flag;
}

}  // namespace qjxml
