// The selection list: an ordered array of borrowed element pointers, filled
// by Add, Select and Filter.
#pragma once

#include "qjxmlpsr.h"
#include "query/conditions.h"
#include "query/patterns.h"
#include "query/sort_keys.h"

namespace qjxml {

class PointerSet;
class SortedBatch;

// The array grows by exactly this many entries at a time: hosts read
// `capacity`, so the step is part of what they see, not a tuning choice.
constexpr int kListGrowthStep = 2000;

class SelectionList final : public QJXMLListElement {
public:
    void* Destroy(unsigned int flags) override;
    int GetCount() const override;
    unsigned char Add(QJXMLElement* element, const char* sortKey, unsigned char unique) override;
    unsigned char Clear() override;
    QJXMLElement* GetAt(int position) const override;
    unsigned char Select(const char* pattern, QJXMLElement* root, unsigned char recursive, const char* condition,
                         const char* sortKey) override;
    unsigned char Filter(const QJXMLListElement* source, const char* condition, const char* sortKey) override;

    // Stores element at its place by the value of its attribute name. False
    // for an unknown direction or when the array has no free entry.
    bool InsertSorted(QJXMLElement* element, const char* name, SortDirection direction);

    // Add with the key already taken apart into the attribute name and the
    // direction, and uniqueness decided by the caller: refused when
    // listedAlready. Whether the element was added, as Add reports it.
    bool AddPlaced(QJXMLElement* element, const char* name, SortDirection direction, bool listedAlready);

    // Room for `entries` entries in all, kept contents; false when memory
    // runs out, and the array is then as it was.
    bool GrowTo(int entries);

    // Select empties the list but keeps its array, and at its end fits the
    // array to what it listed: the count and capacity are then those of a
    // Clear followed by the same additions, and a list selected into again
    // and again makes no heap call for its array.
    void EmptyKeepingArray() { count = 0; }
    void FitArrayToCount();

private:
    ~SelectionList();
    bool Lists(const QJXMLElement* element) const;
    bool ListedInto(PointerSet& listed, int offered) const;
    int PlaceOf(const QJXMLElement* element, const char* name, SortDirection direction) const;
    int OrderAgainst(const char* value, int position, const char* name, SortDirection direction) const;
};

// A new empty list; null when memory runs out.
QJXMLListElement* NewSelectionList();

}  // namespace qjxml
