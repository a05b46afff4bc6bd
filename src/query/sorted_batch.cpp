#include "query/sorted_batch.h"

#include <climits>
#include <cstdint>

#include "platform/codepage.h"

namespace qjxml {

SortedBatch::SortedBatch(SelectionList& list, const char* sortKey, bool mayDefer)
    : list(list),
      direction(GetSortDirection(sortKey)),
      futureCount(list.count),
      futureCapacity(list.capacity) {
    name = SortAttributeName(sortKey, direction, nameWork);
    deferring = mayDefer && name && direction != SortUnsorted && ListIsInKeyOrder();
    appending = name && direction == SortUnsorted;
}

// Placement can only be reproduced from counts when what the list holds
// already stands in this key's order, elements without a value at the end.
bool SortedBatch::ListIsInKeyOrder() {
    int sign = direction == SortDescending ? -1 : 1;
    const char* previous = nullptr;
    bool valueless = false;
    for (int i = 0; i < list.count; ++i) {
        const char* value = list.items[i]->GetAttributeValue(name);
        bool inOrder = value ? !valueless && !(previous && sign * codepage::Compare(previous, value) > 0) : true;
        if (!inOrder || !Remember({list.items[i], value, false})) return false;
        if (value) previous = value;
        valueless = valueless || !value;
    }
    initialCount = RecordCount();
    return true;
}

// The records are counted in int, as the list is.
bool SortedBatch::Remember(const BatchRecord& record) {
    return records.Size() < static_cast<std::size_t>(INT_MAX) && records.Push(record);
}

// The array grows before a refusal, as in every Add, so refused additions
// count toward the capacity too.
bool SortedBatch::Place(QJXMLElement* element, bool listedAlready) {
    if (!element || !name) return lastAddResult = false;
    if (!deferring) return lastAddResult = list.AddPlaced(element, name, direction, listedAlready);
    bool full = futureCount == futureCapacity;
    bool room = !full || futureCapacity <= INT_MAX - kListGrowthStep;
    BatchRecord record = {element, nullptr, listedAlready || !room};
    if (!record.refused) record.value = element->GetAttributeValue(name);
    if (!Remember(record)) {
        AddOneByOne();
        return Place(element, listedAlready);
    }
    if (full && room) futureCapacity += kListGrowthStep;
    if (!record.refused) ++futureCount;
    return lastAddResult = !record.refused;
}

bool SortedBatch::Finish() {
    if (deferring && !WriteInOrder()) AddOneByOne();
    return lastAddResult;
}

// Without memory for the batch, the additions recorded so far are made one
// by one, and so is every later one.
void SortedBatch::AddOneByOne() {
    deferring = false;
    for (int i = initialCount; i < RecordCount(); ++i) {
        const BatchRecord& record = records[static_cast<std::size_t>(i)];
        lastAddResult = list.AddPlaced(record.element, name, direction, record.refused);
    }
    records.Resize(static_cast<std::size_t>(initialCount));
}

bool SortedBatch::WriteInOrder() {
    if (futureCapacity != list.capacity && !list.GrowTo(futureCapacity)) return false;
    if (!OrderLikeAdd(records.Data(), RecordCount(), direction, list.items)) return false;
    list.count = futureCount;
    deferring = false;
    return true;
}

}  // namespace qjxml
