// The additions of one Select or Filter under a sort key, placed in
// O(n log n) instead of one array move each. They are recorded during the
// call and written into the list once at its end, in exactly the order that
// the same additions made one by one through Add would give.
#pragma once

#include "qjxmlpsr.h"
#include "query/sort_keys.h"
#include "query/work_buffer.h"

namespace qjxml {

class SelectionList;

class SortedBatch {
public:
    // mayDefer false: every addition goes straight to the list, as when the
    // key is unsorted or the list's order could not be reproduced.
    SortedBatch(SelectionList& list, const char* sortKey, bool mayDefer);
    ~SortedBatch();
    SortedBatch(const SortedBatch&) = delete;
    SortedBatch& operator=(const SortedBatch&) = delete;

    // Add with uniqueness decided by the caller; whether Add would have
    // added the element.
    bool Add(QJXMLElement* element, bool listedAlready);
    // Writes the recorded additions into the list. Returns the result of the
    // call's last addition.
    bool Finish();

    // One addition as Add would make it, remembered until Finish.
    struct Record {
        QJXMLElement* element;
        const char* value;  // of the key's attribute; null when it has none
        bool refused;       // listed already, or no room: Add gave 0
    };

private:
    bool ListIsInKeyOrder();
    bool Remember(const Record& record);
    void AddOneByOne();
    bool WriteInOrder();

    SelectionList& list;
    WorkBuffer nameWork;
    const char* name;
    SortDirection direction;
    bool deferring;
    Record* records = nullptr;
    int recordCount = 0;
    int recordCapacity = 0;
    int initialCount = 0;  // records that stand for what the list held before
    int futureCount;     // count and capacity of the list as Add would leave them
    int futureCapacity;
    bool lastAddResult = false;
};

}  // namespace qjxml
