#include "parse/parsed_children.h"

#include <cstring>

#include "platform/memory.h"

namespace qjxml {

namespace {

// Most elements have a few children: a call to memcpy costs more than
// copying them one by one.
void CopyEntries(QJXMLElement** to, QJXMLElement* const* from, std::size_t count) {
    if (count > 8) {
        std::memcpy(to, from, sizeof(QJXMLElement*) * count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}

}  // namespace

Element* ParsedChildren::Attach(QJXMLElement& parent) {
    // The stack grows first, so that a child made always has its place.
    if (!waiting_.Resize(waiting_.Size() + 1)) return nullptr;
    QJXMLElement* child = NewElement(&pages_);
    if (!child) {
        waiting_.Pop();
        return nullptr;
    }
    child->parent = &parent;
    waiting_.Back() = child;
    return static_cast<Element*>(child);
}

std::size_t ParsedChildren::FirstOf(const QJXMLElement& element) const {
    if (&element == &root_) return 0;
    std::size_t at = waiting_.Size();
    while (waiting_[at - 1] != &element) --at;
    return at;
}

bool ParsedChildren::GiveChildren(QJXMLElement& element) {
    std::size_t first = FirstOf(element);
    std::size_t count = waiting_.Size() - first;
    std::size_t held = static_cast<std::size_t>(element.childCount);
    std::size_t bytes = sizeof(QJXMLElement*) * (held + count);
    void* array = element.children ? Reallocate(element.children, bytes, &pages_) : Allocate(bytes, &pages_);
    if (array) {
        element.children = static_cast<QJXMLElement**>(array);
        CopyEntries(element.children + held, &waiting_[first], count);
        element.childCount += static_cast<int>(count);
    } else {
        for (std::size_t i = first; i < waiting_.Size(); ++i) waiting_[i]->Destroy(1);
    }
    waiting_.Resize(first);
    return array != nullptr;
}

}  // namespace qjxml
