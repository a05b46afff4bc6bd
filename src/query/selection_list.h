// The selection list: an ordered array of borrowed element pointers, filled
// by Add, Select and Filter.
#pragma once

#include "qjxmlpsr.h"
#include "query/conditions.h"
#include "query/patterns.h"
#include "query/sort_keys.h"

namespace qjxml {

class PointerSet;

// What one Select looks for, and the result of its last addition so far.
struct SelectVisit {
    const char* pattern;
    PatternKind patternKind;
    const ParsedCondition* condition;
    const char* sortKey;
    unsigned char recursive;
    unsigned char flag;
};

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

    // Stores element at its place by the value of its attribute name. 1, or
    // 0 for an unknown direction or when the array has no free entry.
    unsigned char InsertSorted(QJXMLElement* element, const char* name, SortDirection direction);

    // Add with uniqueness decided by the caller: refused when listedAlready.
    unsigned char AddUnlessListed(QJXMLElement* element, const char* sortKey, bool listedAlready);

    // Lists the matches among element's descendants, depth first.
    void SelectDescendants(QJXMLElement* element, SelectVisit& visit);

private:
    ~SelectionList();
    bool Grow();
    bool Lists(const QJXMLElement* element) const;
    bool ListedInto(PointerSet& listed, int offered) const;
    int PlaceOf(const QJXMLElement* element, const char* name, SortDirection direction) const;
    int OrderAgainst(const char* value, int position, const char* name, SortDirection direction) const;
    void Offer(QJXMLElement* candidate, const char* name, SelectVisit& visit);
};

// A new empty list; null when memory runs out.
QJXMLListElement* NewSelectionList();

}  // namespace qjxml
