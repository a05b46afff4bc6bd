// Where a new element goes in the list, by the placement rule.
#include <cstring>

#include "platform/codepage.h"
#include "query/placement_search.h"
#include "query/selection_list.h"

namespace qjxml {

bool SelectionList::InsertSorted(QJXMLElement* element, const char* name, SortDirection direction) {
    if (direction != SortUnsorted && direction != SortAscending && direction != SortDescending) return false;
    if (count == capacity) return false;
    int position = PlaceOf(element, name, direction);
    std::memmove(items + position + 1, items + position, static_cast<std::size_t>(count - position) * sizeof *items);
    items[position] = element;
    ++count;
    return true;
}

// Descending order is ascending order of the negated comparison.
int SelectionList::PlaceOf(const QJXMLElement* element, const char* name, SortDirection direction) const {
    if (count == 0 || direction == SortUnsorted) return count;
    const char* value = element->GetAttributeValue(name);
    if (!value) return count;
    return PlaceBySearch(count, [&](int position) { return OrderAgainst(value, position, name, direction); });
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
