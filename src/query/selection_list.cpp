#include "query/selection_list.h"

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

unsigned char SelectionList::Add(QJXMLElement*, const char*, unsigned char) { return 0; }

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

unsigned char SelectionList::Select(const char*, QJXMLElement*, unsigned char, const char*, const char*) { return 0; }

unsigned char SelectionList::Filter(const QJXMLListElement*, const char*, const char*) { return 0; }

}  // namespace qjxml
