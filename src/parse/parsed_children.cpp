#include "parse/parsed_children.h"

#include <cstring>

#include "platform/inlining.h"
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

// When memory ran out for the child: an array made for it alone goes, as
// an element holds one only while it has children.
QJXML_RARE_PATH Element* ParsedChildren::Unattached(QJXMLElement& parent) {
    waiting_.Pop();
    if (&parent != &root_ && HasNoneFor(parent)) {
        Release(parent.children);
        parent.children = nullptr;
    }
    return nullptr;
}

// A reserved array that came out short holds no entries yet: it is taken
// anew rather than moved with bytes that are all about to be written.
QJXML_KEPT_CALL void* ParsedChildren::Renewed(QJXMLElement& element, std::size_t bytes) {
    Release(element.children);
    element.children = nullptr;
    return Allocate(bytes, &pages_);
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
    // A reserved array that came out exactly right is filled where it is.
    void* array = element.children;
    if (!array) {
        array = Allocate(bytes, &pages_);
    } else if (Capacity(array) != bytes) {
        array = held == 0 && Capacity(array) < bytes ? Renewed(element, bytes) : Reallocate(array, bytes, &pages_);
    }
    if (array) {
        element.children = static_cast<QJXMLElement**>(array);
        CopyEntries(element.children + held, &waiting_[first], count);
        element.childCount += static_cast<int>(count);
    } else {
        for (std::size_t i = first; i < waiting_.Size(); ++i) waiting_[i]->Destroy(1);
        if (held == 0) {
            Release(element.children);
            element.children = nullptr;
        }
    }
    waiting_.Resize(first);
    return array != nullptr;
}

}  // namespace qjxml
