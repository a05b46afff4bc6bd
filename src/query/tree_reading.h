// The three element operations that Select walks a tree with. The library's
// own elements answer them with their fields (GetChildCount with
// childCount, GetChild within range with the array entry, GetName with the
// name of the library's own tag), so those fields are read directly; an
// element or tag of any other class, a host's own, is asked through its
// operations.
#pragma once

#include "model/own_class.h"
#include "qjxmlpsr.h"

namespace qjxml {

class TreeReader {
public:
    int ChildCount(const QJXMLElement* element) const {
        return IsOwn(*element) ? element->childCount : element->GetChildCount();
    }

    // index: from 0 to below ChildCount(element).
    QJXMLElement* Child(const QJXMLElement* element, int index) const {
        return IsOwn(*element) ? element->children[index] : element->GetChild(index);
    }

    const char* Name(const QJXMLElement* element) const {
        if (!IsOwn(*element)) return element->GetName();
        const QJXMLTag* tag = element->tag;
        if (!tag) return nullptr;
        return IsOwn(*tag) ? tag->name : tag->GetName();
    }
};

}  // namespace qjxml
