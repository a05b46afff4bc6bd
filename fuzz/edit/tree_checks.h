// What every tree must hold after any edit: each child's parent is the
// element that holds it, no element is held twice, the counts and the
// children arrays agree, every block ends with its NUL right at the length
// kept beside it, and GetLength is the bytes ToString writes plus 3 for each
// element written without an end tag.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "qjxmlpsr.h"
#include "roundtrip/round_trip.h"

namespace edit {

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void CheckBlock(const char* block, int length, const char* what) {
    Require(length >= 0, what);
    if (!block) {
        Require(length == 0, what);
        return;
    }
    Require(std::strlen(block) == static_cast<std::size_t>(length), what);
}

inline void CheckTag(const QJXMLTag& tag) {
    CheckBlock(tag.name, tag.nameLen, "tag name and nameLen");
    Require(tag.GetName() == tag.name, "GetName hands out the tag's own block");
    int count = 0;
    std::set<const QJXMLAttribute*> chain;
    for (const QJXMLAttribute* at = tag.attributes; at; at = at->next, ++count) {
        Require(chain.insert(at).second, "an attribute chain without a cycle");
        CheckBlock(at->name, at->nameLen, "attribute name and nameLen");
        CheckBlock(at->value, at->valueLen, "attribute value and valueLen");
        Require(tag.GetAttributeNameAt(count) == at->name, "GetAttributeNameAt follows the chain");
        Require(tag.GetAttributeValueAt(count) == at->value, "GetAttributeValueAt follows the chain");
    }
    Require(tag.GetAttributeCount() == count, "GetAttributeCount is the chain's length");
}

inline void CheckElement(const QJXMLElement& element) {
    CheckBlock(element.text, element.textLen, "text and textLen");
    if (element.tag) CheckTag(*element.tag);
    Require(element.GetName() == (element.tag ? element.tag->name : nullptr), "GetName is the tag's name");
    Require(element.childCount >= 0 && element.GetChildCount() == element.childCount, "childCount");
    Require((element.children != nullptr) == (element.childCount > 0), "an array exactly when there are children");
    for (int i = 0; i < element.childCount; ++i) {
        const QJXMLElement* child = element.children[i];
        Require(child != nullptr && element.GetChild(i) == child, "GetChild hands out the array's entries");
        Require(child->parent == &element && child->GetParent() == &element, "each child's parent holds it");
    }
}

// The elements of the tree in document order, every one checked; the walk
// keeps its own stack, as copies of ancestors make the tree deep.
inline std::vector<QJXMLElement*> CheckTree(QJXMLElement* root) {
    Require(root->parent == nullptr, "a root has no parent");
    std::vector<QJXMLElement*> elements;
    std::set<const QJXMLElement*> seen;
    std::vector<QJXMLElement*> pending{root};
    while (!pending.empty()) {
        QJXMLElement* element = pending.back();
        pending.pop_back();
        Require(seen.insert(element).second, "no element is held twice");
        CheckElement(*element);
        elements.push_back(element);
        for (int i = element->childCount - 1; i >= 0; --i) pending.push_back(element->children[i]);
    }
    return elements;
}

// ToString into a heap block of exactly GetLength + 1 bytes, so that a
// sanitizer sees any byte stored past the measure.
inline void CheckMeasure(const QJXMLElement& element) {
    const int length = element.GetLength();
    Require(length >= 0, "GetLength is not negative");
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\x7f');
    const int written = element.ToString(buffer.data());
    Require(written >= 0 && written <= length, "ToString stays within GetLength");
    Require(std::strlen(buffer.data()) == static_cast<std::size_t>(written), "ToString ends its text with NUL");
    const long long expected = written + 3LL * roundtrip::WithoutEndTag(element);
    Require(length == expected, "GetLength is the bytes written + 3 per element without end tag");
}

}  // namespace edit
