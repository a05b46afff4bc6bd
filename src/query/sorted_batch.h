// The additions of one Select or Filter under a sort key, placed in
// O(n log n) instead of one array move each. They are recorded during the
// call and written into the list once at its end, in exactly the order that
// the same additions made one by one through Add would give.
#pragma once

#include "platform/inlining.h"
#include "platform/small_vector.h"
#include "qjxmlpsr.h"
#include "query/batch_order.h"
#include "query/selection_list.h"
#include "query/sort_keys.h"
#include "query/work_buffer.h"

namespace qjxml {

class SortedBatch {
public:
    // mayDefer false: every addition goes straight to the list, as when the
    // key is unsorted or the list's order could not be reproduced.
    SortedBatch(SelectionList& list, const char* sortKey, bool mayDefer);
    SortedBatch(const SortedBatch&) = delete;
    SortedBatch& operator=(const SortedBatch&) = delete;

    // Add with uniqueness decided by the caller; whether Add would have
    // added the element. Without a sort key an addition into a free entry
    // is an append, made here without the placement's calls.
    QJXML_ALWAYS_INLINE bool Add(QJXMLElement* element, bool listedAlready) {
        if (appending && element && !listedAlready && list.count < list.capacity) {
            list.items[list.count++] = element;
            return lastAddResult = true;
        }
        return Place(element, listedAlready);
    }
    // Writes the recorded additions into the list. Returns the result of the
    // call's last addition.
    bool Finish();

private:
    bool Place(QJXMLElement* element, bool listedAlready);
    int RecordCount() const { return static_cast<int>(records.Size()); }
    bool ListIsInKeyOrder();
    bool Remember(const BatchRecord& record);
    void AddOneByOne();
    bool WriteInOrder();

    SelectionList& list;
    WorkBuffer nameWork;
    const char* name;
    SortDirection direction;
    bool deferring;
    bool appending;  // no key: every addition goes to the end
    SmallVector<BatchRecord, kRecordsInPlace> records;  // each addition until Finish
    int initialCount = 0;  // records that stand for what the list held before
    int futureCount;     // count and capacity of the list as Add would leave them
    int futureCapacity;
    bool lastAddResult = false;
};

}  // namespace qjxml
