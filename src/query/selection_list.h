// The selection list: an ordered array of borrowed element pointers.
#pragma once

#include "qjxmlpsr.h"

namespace qjxml {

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

private:
    ~SelectionList();
};

// A new empty list; null when memory runs out.
QJXMLListElement* NewSelectionList();

}  // namespace qjxml
