// Parses random bytes into a new element from a random start to a random
// end, checks that the tree holds together and releases it.
//
// Input: byte 0 picks the start (0xFF: -1; never past the text's NUL, which
// would be outside the text), bytes 1 and 2 the end (0xFFFF: -1; an end
// beyond the text is allowed, the NUL then ends it), the rest is the document.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qjxmlpsr.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckBlock(const char* block, int length) {
    Check(length >= 0);
    if (!block) {
        Check(length == 0);
        return;
    }
    Check(std::strlen(block) == static_cast<std::size_t>(length));
}

void CheckTag(const QJXMLTag& tag) {
    CheckBlock(tag.name, tag.nameLen);
    Check(tag.selfClosing == 0 || tag.selfClosing == 1);
    for (const QJXMLAttribute* at = tag.attributes; at; at = at->next) {
        Check(at->name != nullptr && at->nameLen > 0);
        Check(at->value != nullptr);
        CheckBlock(at->name, at->nameLen);
        CheckBlock(at->value, at->valueLen);
    }
}

// Walks the tree in a loop, down through the children and back up through
// the parent links, since a document may nest as deep as its length allows.
void CheckTree(const QJXMLElement& root) {
    const QJXMLElement* at = &root;
    std::vector<int> next(1, 0);
    for (;;) {
        if (next.back() == 0) {
            if (at->tag) CheckTag(*at->tag);
            CheckBlock(at->text, at->textLen);
            Check(at->childCount >= 0);
            Check((at->children != nullptr) == (at->childCount > 0));
        }
        if (next.back() < at->childCount) {
            const QJXMLElement* child = at->children[next.back()++];
            Check(child != nullptr && child->parent == at);
            at = child;
            next.push_back(0);
            continue;
        }
        next.pop_back();
        if (next.empty()) return;
        at = at->parent;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size > (1u << 20)) return 0;
    std::vector<char> text(data + 3, data + size);
    text.push_back('\0');
    int length = static_cast<int>(text.size() - 1);
    int start = data[0] == 0xFF ? -1 : data[0] % (length + 1);  // a start past the NUL is outside the text
    int endByte = data[1] | data[2] << 8;
    int end = endByte == 0xFFFF ? -1 : endByte % (length + 8);

    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = start;
    unsigned char result = root->Parse(text.data(), &position, end);
    Check(result == 0 || result == 1);
    if (result) Check(position >= 0 && position < length && text[position] == '>');
    CheckTree(*root);
    // Parsing again into an element that has a tag takes every start tag
    // for a child, also in the deepest first child.
    QJXMLElement* deepest = root;
    while (deepest->childCount) deepest = deepest->children[0];
    position = start;
    deepest->Parse(text.data(), &position, end);
    CheckTree(*root);
    DeleteQJXMLElement(root);
    return 0;
}
