#include <cstring>

#include "model/element.h"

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

// Lists the subtree in pre-order and returns the string's new end. A child
// whose parent link is not this element is measured along its own links.
char* ListSubtree(const QJXMLElement& element, int depth, char* end) {
    if (!element.tag) return end;
    end = AppendLine(end, depth, element.tag->name);
    for (int i = 0; i < element.childCount; ++i) {
        const QJXMLElement& child = *element.children[i];
        int childDepth = child.parent == &element ? depth + 1 : DepthInTree(child);
        end = ListSubtree(child, childDepth, end);
    }
    return end;
}

}  // namespace

// The string's end is found once; every line then follows the last.
unsigned char Element::Outline(char* buffer) const {
    ListSubtree(*this, DepthInTree(*this), buffer + std::strlen(buffer));
    return 1;
}

}  // namespace qjxml
