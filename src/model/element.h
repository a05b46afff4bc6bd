// The node of the document tree: its tag, its character data and the child
// elements it owns, in document order.
#pragma once

#include "qjxmlpsr.h"

namespace qjxml {

class Element final : public QJXMLElement {
public:
    void* Destroy(unsigned int flags) override;
    unsigned char AddChild(QJXMLElement* child) override;
    QJXMLElement* AppendChild(const QJXMLElement* source) override;
    const char* GetAttributeNameAt(int index) const override;
    const char* GetAttributeValueAt(int index) const override;
    const char* GetAttributeValue(const char* wanted) const override;
    QJXMLElement* GetChild(int index) const override;
    QJXMLElement* GetParent() const override;
    const char* GetName() const override;
    int GetChildCount() const override;
    unsigned char InsertChild(int index, const QJXMLElement* source) override;
    unsigned char RemoveChildren(const char* wanted) override;
    unsigned char RemoveChild(int index) override;
    unsigned char Parse(const char* text, int* position, int end) override;
    unsigned char Outline(char* buffer) const override;
    unsigned char HasAttribute(const char* wanted) const override;
    void SetText(const char* newText) override;
    int GetLength() const override;
    void Write(char* buffer, int* position) const override;
    int ToString(char* buffer) const override;

private:
    ~Element();
    void RenewChild(int position);
    void RenewMovedChildren(int firstMoved, int remaining);
};

// Resizes the element's child array to room for `entries` pointers (none
// releases it); childCount is the caller's to set. False when memory ran out,
// and the array is as it was then.
bool ResizeChildArray(QJXMLElement& element, int entries);

// A new empty element: no tag, no text, no children; null when memory runs out.
QJXMLElement* NewElement();

// A deep copy of source as a new root: an empty element for a null source,
// and otherwise one that always has a tag. Null when memory runs out part way
// (nothing is left allocated then).
QJXMLElement* CopyElement(const QJXMLElement* source);

}  // namespace qjxml
