// The node of the document tree: its tag, its character data and the child
// elements it owns, in document order.
#pragma once

#include "model/inline_text.h"
#include "platform/memory.h"
#include "qjxmlpsr.h"

namespace qjxml {

class PageSource;

// Operations by file: construction, destruction and the accessors in
// model/element.cpp; AddChild, AppendChild, InsertChild, RemoveChild and
// RemoveChildren in model/element_children.cpp; the deep copy in
// model/element_copy.cpp; Parse in parse/element_parser.cpp; Outline in
// output/outline.cpp; GetLength, Write and ToString in
// output/element_writer.cpp.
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
    void RenewChild(int position, PageSource& pages);
    void RenewMovedChildren(int firstMoved, int remaining);
};

// Resizes the element's child array to room for `entries` pointers (none
// releases it); childCount is the caller's to set. False when memory ran out,
// and the array is as it was then.
bool ResizeChildArray(QJXMLElement& element, int entries, PageSource* pages = nullptr);

// The parent link of any element, a host's through its GetParent.
QJXMLElement* ParentOf(const QJXMLElement& element);

// Whether the element's text lies in the element's own block, where a parse
// put it (model/fused_element.h): it goes with the block, and is never
// released, resized or asked its capacity by itself. For an element of the
// library's own class.
inline bool HasInlineText(const QJXMLElement& element) { return LiesInBlock(element.text, &element); }

// The element's text as a block that may be resized or released: null for
// an inline one.
inline char* ResizableText(const QJXMLElement& element) { return HasInlineText(element) ? nullptr : element.text; }

// Moves an inline text into a block of its own, from the source's pages
// (the heap for null), so that it may grow; false when memory ran out, and
// nothing changed then.
bool GiveTextItsOwnBlock(QJXMLElement& element, PageSource* pages);

// A new empty element: no tag, no text, no children; null when memory runs out.
QJXMLElement* NewElement(PageSource* pages = nullptr);

// A deep copy of source as a new root: an empty element for a null source,
// and otherwise one that always has a tag. Null when memory runs out part way
// (nothing is left allocated then). The copy walks the source in a loop, so
// a tree of any depth is copied; without a source of pages it takes pages
// of its own.
QJXMLElement* CopyElement(const QJXMLElement* source);
QJXMLElement* CopyElement(const QJXMLElement* source, PageSource& pages);

}  // namespace qjxml
