// Builds element trees by hand and describes them as text, so that tests can
// compare shapes, names, attributes and texts in one expectation.
#pragma once

#include <string>
#include <vector>

#include "qjxmlpsr.h"

namespace qjxml::test {

// A new root with a tag of that name (no tag for null), the text (none for
// null) and the attributes given as name, value, name, value, ...
inline QJXMLElement* MakeElement(const char* name, const char* text = nullptr,
                                 const std::vector<const char*>& attributes = {}) {
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    if (name) {
        element->tag = CreateQJXMLTag();
        element->tag->SetName(name);
        for (std::size_t i = 0; i + 1 < attributes.size(); i += 2) {
            element->tag->SetAttribute(attributes[i], attributes[i + 1]);
        }
    }
    element->SetText(text);
    return element;
}

// Adopts child as the last child of parent and returns child.
inline QJXMLElement* Adopt(QJXMLElement* parent, QJXMLElement* child) {
    parent->AddChild(child);
    return child;
}

// name[attributes](text){children}; "-" for an element without a tag, "?"
// for a tag without a name.
inline std::string Describe(const QJXMLElement* element) {
    std::string out;
    if (!element->tag) {
        out = "-";
    } else {
        out = element->GetName() ? element->GetName() : "?";
        if (element->tag->GetAttributeCount() > 0) {
            out += "[";
            for (int i = 0; i < element->tag->GetAttributeCount(); ++i) {
                const char* name = element->tag->GetAttributeNameAt(i);
                const char* value = element->tag->GetAttributeValueAt(i);
                out += std::string(i ? " " : "") + (name ? name : "?") + "=" + (value ? value : "?");
            }
            out += "]";
        }
    }
    if (element->text) out += "(" + std::string(element->text) + ")";
    if (element->GetChildCount() > 0) {
        out += "{";
        for (int i = 0; i < element->GetChildCount(); ++i) out += (i ? "," : "") + Describe(element->GetChild(i));
        out += "}";
    }
    return out;
}

inline std::vector<QJXMLElement*> Children(const QJXMLElement* element) {
    std::vector<QJXMLElement*> children;
    for (int i = 0; i < element->GetChildCount(); ++i) children.push_back(element->GetChild(i));
    return children;
}

// 1 for a root, plus one per ancestor.
inline int Depth(const QJXMLElement* element) {
    int depth = 1;
    for (const QJXMLElement* at = element->GetParent(); at; at = at->GetParent()) ++depth;
    return depth;
}

// True when every element below root names its holder as parent.
inline bool ParentsLinked(const QJXMLElement* root) {
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const QJXMLElement* child = root->GetChild(i);
        if (child->GetParent() != root || !ParentsLinked(child)) return false;
    }
    return true;
}

}  // namespace qjxml::test
