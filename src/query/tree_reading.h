// The three element operations that Select walks a tree with. The library's
// own elements answer them with their fields (GetChildCount with
// childCount, GetChild within range with the array entry, GetName with the
// name of the library's own tag), so those fields are read directly; an
// element or tag of any other class, a host's own, is asked through its
// operations.
#pragma once

#include <cstdint>
#include <cstring>

#include "model/element.h"
#include "model/tag.h"
#include "qjxmlpsr.h"

namespace qjxml {

class TreeReader {
public:
    TreeReader() : ownElementTable(TableOf(&elementProbe)), ownTagTable(TableOf(&tagProbe)) {}
    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;

    int ChildCount(const QJXMLElement* element) const {
        return IsOwnElement(element) ? element->childCount : element->GetChildCount();
    }

    // index: from 0 to below ChildCount(element).
    QJXMLElement* Child(const QJXMLElement* element, int index) const {
        return IsOwnElement(element) ? element->children[index] : element->GetChild(index);
    }

    const char* Name(const QJXMLElement* element) const {
        if (!IsOwnElement(element)) return element->GetName();
        const QJXMLTag* tag = element->tag;
        if (!tag) return nullptr;
        return TableOf(tag) == ownTagTable ? tag->name : tag->GetName();
    }

private:
    // The first word of every object of a class with virtual operations
    // tells its class: the same value means the same final class.
    static std::uintptr_t TableOf(const void* object) {
        std::uintptr_t table;
        std::memcpy(&table, object, sizeof table);
        return table;
    }
    bool IsOwnElement(const QJXMLElement* element) const { return TableOf(element) == ownElementTable; }

    Element elementProbe;
    Tag tagProbe;
    std::uintptr_t ownElementTable;
    std::uintptr_t ownTagTable;
};

}  // namespace qjxml
