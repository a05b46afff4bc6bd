// Elements, trees and lists built by hand through the public operations, and
// the lists read back as text for comparing with a table.
#pragma once

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "qjxmlpsr.h"

namespace query_test {

struct Attr {
    const char* name;   // null: an attribute without a name
    const char* value;  // null: an attribute without a value
};

struct ElementDeleter {
    void operator()(QJXMLElement* element) const { DeleteQJXMLElement(element); }
};
struct ListDeleter {
    void operator()(QJXMLListElement* list) const { DeleteQJXMLListElement(list); }
};
using ElementPtr = std::unique_ptr<QJXMLElement, ElementDeleter>;
using ListPtr = std::unique_ptr<QJXMLListElement, ListDeleter>;

inline void Describe(QJXMLElement* element, const char* name, std::initializer_list<Attr> attributes,
                     const char* text) {
    if (name) element->tag->SetName(name);
    for (const Attr& attribute : attributes) {
        QJXMLAttribute* added = element->tag->NewAttribute();
        if (attribute.name) added->SetName(attribute.name);
        if (attribute.value) added->SetValue(attribute.value);
    }
    if (text) element->SetText(text);
}

// A copy of an element without a tag has an empty tag, ready to be named.
inline ElementPtr NewRoot(const char* name, std::initializer_list<Attr> attributes = {}, const char* text = nullptr) {
    ElementPtr blank(CreateQJXMLElement(nullptr));
    QJXMLElement* root = CreateQJXMLElement(blank.get());
    Describe(root, name, attributes, text);
    return ElementPtr(root);
}

// A new last child with a tag (named when name is not null).
inline QJXMLElement* AddChild(QJXMLElement* parent, const char* name, std::initializer_list<Attr> attributes = {},
                              const char* text = nullptr) {
    ElementPtr blank(CreateQJXMLElement(nullptr));
    QJXMLElement* child = parent->AppendChild(blank.get());
    Describe(child, name, attributes, text);
    return child;
}

inline const char* Shown(const char* s) { return s ? s : "(null)"; }

// One Select and what it should list: the ids of the listed elements in
// order, as Listed gives them, and the flag it should return.
struct SelectCase {
    const char* pattern;
    unsigned char recursive;
    const char* condition;
    const char* key;
    const char* ids;
    unsigned char flag;
};
inline void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << Shown(c.pattern) << (c.recursive ? " deep " : " ") << Shown(c.condition) << " by " << Shown(c.key);
}

inline ListPtr NewList() { return ListPtr(CreateQJXMLListElement()); }

// The values of one attribute of the listed elements, comma-separated, "-"
// for an element without it.
inline std::string Listed(const QJXMLListElement& list, const char* attribute = "id") {
    std::string text;
    for (int i = 0; i < list.GetCount(); ++i) {
        const char* value = list.GetAt(i)->GetAttributeValue(attribute);
        if (i) text += ',';
        text += value ? value : "-";
    }
    return text;
}

}  // namespace query_test
