// Where a new element goes in the list: after the last when its value is not
// below the last one's, before the first when not above the first one's,
// otherwise by a binary search that lands directly after an equal value.
#include <cstring>

#include "platform/codepage.h"
#include "query/selection_list.h"

namespace qjxml {

unsigned char SelectionList::InsertSorted(QJXMLElement* element, const char* name, SortDirection direction) {
    if (direction != SortUnsorted && direction != SortAscending && direction != SortDescending) return 0;
    if (count == capacity) return 0;
    int position = PlaceOf(element, name, direction);
    std::memmove(items + position + 1, items + position, static_cast<std::size_t>(count - position) * sizeof *items);
    items[position] = element;
    ++count;
    return 1;
}

// Descending order is ascending order of the negated comparison.
int SelectionList::PlaceOf(const QJXMLElement* element, const char* name, SortDirection direction) const {
    if (count == 0 || direction == SortUnsorted) return count;
    const char* value = element->GetAttributeValue(name);
    if (!value) return count;
    if (OrderAgainst(value, count - 1, name, direction) >= 0) return count;
    if (OrderAgainst(value, 0, name, direction) <= 0) return 0;
    int low = 0;
    int high = count;
    for (;;) {
        int middle = low + (high - low) / 2;
        int order = OrderAgainst(value, middle, name, direction);
        if (middle == low) return order >= 0 ? middle + 1 : middle;
        if (order == 0) return middle + 1;
        if (order < 0) {
            high = middle;
        } else {
            low = middle;
        }
    }
}

// -1, 0 or 1: where value belongs against the element listed at position,
// in the list's direction. A listed element without a value (appended for
// lacking one, listed under another key, or changed since) counts as
// standing after every value, at the end where such elements are put, so
// valued elements are placed before it.
int SelectionList::OrderAgainst(const char* value, int position, const char* name, SortDirection direction) const {
    const char* listed = items[position]->GetAttributeValue(name);
    if (!listed) return -1;
    int order = codepage::Compare(value, listed);
    return direction == SortDescending ? -order : order;
}

}  // namespace qjxml
