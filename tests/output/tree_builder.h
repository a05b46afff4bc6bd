// Trees built by hand through the public operations: an element gets a tag
// by being a deep copy, which always has one.
#pragma once

#include <initializer_list>
#include <memory>

#include "qjxmlpsr.h"

namespace outputtest {

struct TreeDeleter {
    void operator()(QJXMLElement* root) const { DeleteQJXMLElement(root); }
};
using Tree = std::unique_ptr<QJXMLElement, TreeDeleter>;

// An element whose tag is named name (null: a tag without a name), with the
// given selfClosing flag and text (null: none).
QJXMLElement* Tagged(const char* name, int selfClosing = 0, const char* text = nullptr);

// An element without a tag, holding text (null: none).
QJXMLElement* Untagged(const char* text = nullptr);

// A new root holding what parsing text from position 0 to its end gives,
// whatever the result.
QJXMLElement* ParsedFrom(const char* text);

// Adopts children as the last children of parent, in order; returns parent.
QJXMLElement* Adopt(QJXMLElement* parent, std::initializer_list<QJXMLElement*> children);

// Gives the element's tag the attribute name=value (either may be null);
// returns the element.
QJXMLElement* WithAttribute(QJXMLElement* element, const char* name, const char* value);

}  // namespace outputtest
