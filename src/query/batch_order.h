// The order in which one-by-one sorted additions leave a list, found without
// moving any entry: each addition's place follows from how many values
// order before it and how many equal it, because a list filled under one key
// stays in that key's order.
#pragma once

#include "qjxmlpsr.h"
#include "query/sort_keys.h"

namespace qjxml {

// One addition of a batch as Add would make it.
struct BatchRecord {
    QJXMLElement* element;
    const char* value;  // of the key's attribute; null when it has none
    bool refused;       // listed already, or no room: Add gave 0
};

// A batch of up to this many records (what the list held, then the
// additions) is kept and ordered without a heap call: 1.5 KB of records in
// place on a 64-bit build, and 2.3 KB more for the ordering's arrays, take a sorted query of a
// few dozen matches off the heap; a larger batch pays one heap call per
// array, small beside its sort.
constexpr std::size_t kRecordsInPlace = 64;

// records: what the list held (in key order, elements without a value at
// its end), then the additions in the order they were made; refused ones
// are skipped. Writes the accepted elements into out in their final order.
// False when memory for the work runs out; out is then untouched.
bool OrderLikeAdd(const BatchRecord* records, int total, SortDirection direction, QJXMLElement** out);

// Where Add's placement puts a value in a list of count entries in key
// order, of which `before` order before the value and `notAfter` (from
// position 0 on) do not order after it.
int PlaceAmong(int before, int notAfter, int count);

}  // namespace qjxml
