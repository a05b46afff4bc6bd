#include "model/element.h"

#include "model/text_block.h"
#include "platform/memory.h"

namespace qjxml {

QJXMLElement* NewElement() { return New<Element>(); }

Element::~Element() {
    for (int i = 0; i < childCount; ++i) children[i]->Destroy(1);
    qjxml::Release(children);
    children = nullptr;
    childCount = 0;
    if (tag) tag->Destroy(1);
    tag = nullptr;
    parent = nullptr;
    ReleaseText(text, textLen);
}

void* Element::Destroy(unsigned int flags) {
    this->~Element();
    if (flags & 1) qjxml::Release(this);
    return this;
}

const char* Element::GetAttributeNameAt(int index) const {
    return (tag && index >= 0) ? tag->GetAttributeNameAt(index) : nullptr;
}

const char* Element::GetAttributeValueAt(int index) const {
    return (tag && index >= 0) ? tag->GetAttributeValueAt(index) : nullptr;
}

const char* Element::GetAttributeValue(const char* wanted) const {
    return (tag && wanted) ? tag->GetAttributeValue(wanted) : nullptr;
}

QJXMLElement* Element::GetChild(int index) const {
    return (index >= 0 && index < childCount) ? children[index] : nullptr;
}

QJXMLElement* Element::GetParent() const { return parent; }

const char* Element::GetName() const { return tag ? tag->GetName() : nullptr; }

int Element::GetChildCount() const { return childCount; }

unsigned char Element::HasAttribute(const char* wanted) const {
    return (tag && wanted && tag->HasAttribute(wanted)) ? 1 : 0;
}

// Without memory for the copy the old text stays.
void Element::SetText(const char* newText) { AssignText(text, textLen, newText); }

}  // namespace qjxml
