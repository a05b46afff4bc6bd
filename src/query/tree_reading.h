// The element operations that Select walks a tree with. The library's own
// elements answer them with their fields (GetChildCount with childCount,
// GetChild within range with the array entry, GetName with the name of their
// tag, always one of the library's own: read where the name is tested), so
// those fields are read directly; an element of any other class, a host's
// own, is asked through its operations. An element is classed once, where
// the walk reaches it.
#pragma once

#include "model/own_class.h"
#include "qjxmlpsr.h"

namespace qjxml {

struct ClassedElement {
    QJXMLElement* element;
    bool own;  // of the library's own class
};

inline ClassedElement Classed(QJXMLElement* element) { return {element, IsOwn(*element)}; }

inline int ChildCount(ClassedElement at) { return at.own ? at.element->childCount : at.element->GetChildCount(); }

}  // namespace qjxml
