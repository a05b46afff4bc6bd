#include <cstring>

#include "model/element.h"
#include "output/subtree_walk.h"

namespace qjxml {

namespace {

int DepthInTree(const QJXMLElement& element) {
    int depth = 1;
    for (const QJXMLElement* ancestor = element.parent; ancestor; ancestor = ancestor->parent) ++depth;
    return depth;
}

char* AppendDecimal(char* end, int number) {
    char digits[12];
    int count = 0;
    unsigned int rest = static_cast<unsigned int>(number);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest);
    while (count) *end++ = digits[--count];
    return end;
}

// Appends "<depth><name>\n" at end, the string's NUL, and returns the new
// end. The name goes in up to its NUL, as a string append would take it.
char* AppendLine(char* end, int depth, const char* name) {
    end = AppendDecimal(end, depth);
    if (name) {
        std::size_t length = std::strlen(name);
        std::memcpy(end, name, length);
        end += length;
    }
    *end++ = '\n';
    *end = '\0';
    return end;
}

// Lists the subtree in pre-order, leaving out every element without a tag
// with all below it. A child whose parent link is not the element that holds
// it is given the depth along its own links.
struct Lister {
    char* end;

    int Enter(const QJXMLElement& element, const QJXMLElement* holder, int holderDepth) {
        if (!element.tag) return kSkipSubtree;
        int depth = holder && element.parent == holder ? holderDepth + 1 : DepthInTree(element);
        end = AppendLine(end, depth, element.tag->name);
        return depth;
    }
    bool Leave(const QJXMLElement&) { return true; }
};

}  // namespace

// The string's end is found once; every line then follows the last. When the
// walk's path cannot be had from the heap, the string is cut back to what it
// was and the result is 0.
unsigned char Element::Outline(char* buffer) const {
    char* start = buffer + std::strlen(buffer);
    Lister lister{start};
    if (WalkSubtree(*this, lister)) return 1;
    *start = '\0';
    return 0;
}

}  // namespace qjxml
