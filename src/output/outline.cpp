#include <cstring>

#include "model/element.h"
#include "model/own_class.h"
#include "output/subtree_walk.h"

namespace qjxml {

namespace {

int DepthInTree(const QJXMLElement& element) {
    int depth = 1;
    for (const QJXMLElement* ancestor = ParentOf(element); ancestor; ancestor = ParentOf(*ancestor)) ++depth;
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

// One below its holder, for a child whose parent link is the holder, or
// that a host's element holds: such a holder tells what it holds through
// GetChild, and the links of the children it adopted are its own affair.
// Any other child is given the depth along its own links.
int DepthOf(const QJXMLElement& element, const QJXMLElement* parent, const QJXMLElement* holder, int holderDepth) {
    if (holder && (parent == holder || !IsOwn(*holder))) return holderDepth + 1;
    return DepthInTree(element);
}

// Lists the subtree in pre-order, leaving out every element without a tag
// with all below it. A host's element is listed with its GetName, and left
// out with all below it when that is null; its own Outline is not asked,
// as it would begin its depths again at its own.
struct Lister {
    static constexpr bool kWalksHostChildren = true;
    static constexpr int kFetchAhead = 0;
    char* end;

    int Enter(const QJXMLElement& element, const QJXMLElement* holder, int holderDepth) {
        const QJXMLTag* tag = element.tag;
        if (!tag) return kSkipSubtree;
        int depth = DepthOf(element, element.parent, holder, holderDepth);
        end = AppendLine(end, depth, tag->name);
        return depth;
    }
    int EnterHost(const QJXMLElement& element, const QJXMLElement* holder, int holderDepth) {
        const char* name = element.GetName();
        if (!name) return kSkipSubtree;
        int depth = DepthOf(element, element.GetParent(), holder, holderDepth);
        end = AppendLine(end, depth, name);
        return depth;
    }
    bool Leave(const QJXMLElement&, int) { return true; }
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
