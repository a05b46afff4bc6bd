// The order in which one-by-one sorted additions leave a list, found without
// moving any entry: each addition's place follows from how many values
// order before it and how many equal it, because a list filled under one key
// stays in that key's order.
#pragma once

#include "qjxmlpsr.h"
#include "query/sorted_batch.h"

namespace qjxml {

// records: what the list held (in key order, elements without a value at
// its end), then the additions in the order they were made; refused ones
// are skipped. Writes the accepted elements into out in their final order.
// False when memory for the work runs out; out is then untouched.
bool OrderLikeAdd(const SortedBatch::Record* records, int total, SortDirection direction, QJXMLElement** out);

// Where Add's placement puts a value in a list of count entries in key
// order, of which `before` order before the value and `notAfter` (from
// position 0 on) do not order after it.
int PlaceAmong(int before, int notAfter, int count);

}  // namespace qjxml
