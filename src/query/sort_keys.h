// Sort keys: the name of the attribute that orders a list, optionally
// followed by " DESC" for descending order.
#pragma once

#include "query/work_buffer.h"

namespace qjxml {

enum SortDirection {
    SortUnsorted = 0,
    SortAscending = 1,
    SortDescending = 2,
};

SortDirection GetSortDirection(const char* sortKey);

// The attribute name that the key orders by under direction: "" when
// unsorted, the key without " DESC" (copied into work) when descending, the
// key itself otherwise. Null when memory runs out.
const char* SortAttributeName(const char* sortKey, SortDirection direction, WorkBuffer& work);

}  // namespace qjxml
