#include "query/selection_list.h"

#include <climits>
#include <cstdint>

#include "platform/memory.h"

namespace qjxml {

QJXMLListElement* NewSelectionList() { return New<SelectionList>(); }

SelectionList::~SelectionList() { Clear(); }

void* SelectionList::Destroy(unsigned int flags) {
    this->~SelectionList();
    if (flags & 1) qjxml::Release(this);
    return this;
}

int SelectionList::GetCount() const { return count; }

// The attribute name of a descending key is copied first, so that an Add
// that fails for lack of memory leaves the list exactly as it was.
unsigned char SelectionList::Add(QJXMLElement* element, const char* sortKey, unsigned char unique) {
    if (!element) return 0;
    SortDirection direction = GetSortDirection(sortKey);
    WorkBuffer work;
    const char* name = SortAttributeName(sortKey, direction, work);
    if (!name) return 0;
    return AddPlaced(element, name, direction, unique && Lists(element));
}

// The array grows before a refusal, as in every Add.
bool SelectionList::AddPlaced(QJXMLElement* element, const char* name, SortDirection direction, bool listedAlready) {
    if (count == capacity && (capacity > INT_MAX - kListGrowthStep || !GrowTo(capacity + kListGrowthStep))) {
        return false;
    }
    if (listedAlready) return false;
    if (direction != SortUnsorted && !element->GetAttributeValue(name)) direction = SortUnsorted;
    return InsertSorted(element, name, direction);
}

unsigned char SelectionList::Clear() {
    qjxml::Release(items);
    items = nullptr;
    count = 0;
    capacity = 0;
    return 1;
}

QJXMLElement* SelectionList::GetAt(int position) const {
    return (position >= 0 && position < count) ? items[position] : nullptr;
}

bool SelectionList::GrowTo(int entries) {
    if (static_cast<std::size_t>(entries) > SIZE_MAX / sizeof *items) return false;
    void* grown = qjxml::Reallocate(items, static_cast<std::size_t>(entries) * sizeof *items);
    if (!grown) return false;
    items = static_cast<QJXMLElement**>(grown);
    capacity = entries;
    return true;
}

// A capacity of whole growth steps; a smaller array that memory cannot give
// leaves the larger one in place.
void SelectionList::FitArrayToCount() {
    if (count == 0) {
        Clear();
        return;
    }
    int steps = count / kListGrowthStep + (count % kListGrowthStep != 0);
    if (steps < capacity / kListGrowthStep) GrowTo(steps * kListGrowthStep);
}

bool SelectionList::Lists(const QJXMLElement* element) const {
    for (int i = 0; i < count; ++i) {
        if (items[i] == element) return true;
    }
    return false;
}

}  // namespace qjxml
