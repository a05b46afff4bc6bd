// Add's placement rule, shared by the one-by-one addition and the one-pass
// batch: after the last entry when the value does not order before it,
// before the first when it does not order after it, otherwise a binary
// search that lands directly after an equal value.
#pragma once

namespace qjxml {

// order(position): -1, 0 or 1 for the new value against the entry listed at
// position, in the list's direction.
template <class Order>
int PlaceBySearch(int count, Order order) {
    if (count == 0 || order(count - 1) >= 0) return count;
    if (order(0) <= 0) return 0;
    int low = 0;
    int high = count;
    for (;;) {
        int middle = low + (high - low) / 2;
        int found = order(middle);
        if (middle == low) return found >= 0 ? middle + 1 : middle;
        if (found == 0) return middle + 1;
        if (found < 0) {
            high = middle;
        } else {
            low = middle;
        }
    }
}

}  // namespace qjxml
