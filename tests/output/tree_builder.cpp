/*
 * Builds the small trees that the output tests write and hands each new root to the caller, who
 * must delete it. Adopt and WithAttribute return the element they were given, so calls can be
 * nested.
 */
#include "tree_builder.h"

namespace outputtest {

QJXMLElement* Untagged(const char* text) {
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    if (text) element->SetText(text);
    return element;
}

QJXMLElement* Tagged(const char* name, int selfClosing, const char* text) {
    QJXMLElement* untagged = CreateQJXMLElement(nullptr);
    QJXMLElement* element = CreateQJXMLElement(untagged);
    DeleteQJXMLElement(untagged);
    element->tag->SetName(name);
    element->tag->SetSelfClosing(selfClosing);
    if (text) element->SetText(text);
    return element;
}

QJXMLElement* ParsedFrom(const char* text) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    // The result is dropped, so the root of an incomplete parse is returned too.
    root->Parse(text, &position, -1);
    return root;
}

QJXMLElement* Adopt(QJXMLElement* parent, std::initializer_list<QJXMLElement*> children) {
    for (QJXMLElement* child : children) parent->AddChild(child);
    return parent;
}

QJXMLElement* WithAttribute(QJXMLElement* element, const char* name, const char* value) {
    // The element must have a tag, which one from Untagged does not.
    QJXMLAttribute* attribute = element->tag->NewAttribute();
    attribute->SetName(name);
    attribute->SetValue(value);
    return element;
}

}  // namespace outputtest
