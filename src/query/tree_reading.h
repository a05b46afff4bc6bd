// The three element operations that Select walks a tree with. The library's
// own elements answer them with their fields (GetChildCount with
// childCount, GetChild within range with the array entry, GetName with the
// tag's name), so those fields are read directly; an element of any other
// class, a host's own, is asked through its operations.
#pragma once

#include <cstdint>
#include <cstring>

#include "model/element.h"
#include "qjxmlpsr.h"

namespace qjxml {

class TreeReader {
public:
    TreeReader() : ownTable(TableOf(&probe)) {}
    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;

    int ChildCount(const QJXMLElement* element) const {
        return IsOwn(element) ? element->childCount : element->GetChildCount();
    }

    // index: from 0 to below ChildCount(element).
    QJXMLElement* Child(const QJXMLElement* element, int index) const {
        return IsOwn(element) ? element->children[index] : element->GetChild(index);
    }

    const char* Name(const QJXMLElement* element) const {
        if (!IsOwn(element)) return element->GetName();
        return element->tag ? element->tag->name : nullptr;
    }

private:
    // The first word of every object of a class with virtual operations
    // tells its class: the same value means the same final class.
    static std::uintptr_t TableOf(const QJXMLElement* element) {
        std::uintptr_t table;
        std::memcpy(&table, static_cast<const void*>(element), sizeof table);
        return table;
    }
    bool IsOwn(const QJXMLElement* element) const { return TableOf(element) == ownTable; }

    Element probe;
    std::uintptr_t ownTable;
};

}  // namespace qjxml
