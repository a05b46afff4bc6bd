// Filter: the elements of another list that satisfy an attribute condition,
// each listed at most once, among what the list already holds.
#include "model/own_class.h"
#include "query/pointer_set.h"
#include "query/prepared_query.h"
#include "query/selection_list.h"
#include "query/sorted_batch.h"

namespace qjxml {

// Indexes what the list holds, with room for `offered` more; false when
// memory runs out, and Filter then asks the list itself.
bool SelectionList::ListedInto(PointerSet& listed, int offered) const {
    if (offered < 0 || !listed.Reserve(static_cast<std::size_t>(count) + static_cast<std::size_t>(offered))) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!listed.Contains(items[i])) listed.Insert(items[i]);
    }
    return true;
}

unsigned char SelectionList::Filter(const QJXMLListElement* source, const char* condition, const char* sortKey) {
    if (!condition) return 0;
    ConditionKind kind = ClassifyCondition(condition);
    if (kind != ConditionAttribute) return 0;
    WorkBuffer work;
    ParsedCondition parsed;
    if (!SplitQueryCondition(condition, kind, work, &parsed)) return 0;
    if (!source) return 0;
    PreparedCondition prepared(parsed, UnknownCondition::AdmitsNone);
    int offered = source->GetCount();
    PointerSet listed;
    bool indexed = ListedInto(listed, offered);
    // Recorded additions are not in the array yet, so only the index can
    // tell whether one of them is listed already.
    SortedBatch additions(*this, sortKey, indexed);
    for (int i = 0; i < offered; ++i) {
        QJXMLElement* element = source->GetAt(i);  // a host's own list may give null
        if (!element || !prepared.Admits(element, IsOwn(*element))) continue;
        bool added = additions.Add(element, indexed ? listed.Contains(element) : Lists(element));
        if (added && indexed) listed.Insert(element);
    }
    return additions.Finish();
}

}  // namespace qjxml
