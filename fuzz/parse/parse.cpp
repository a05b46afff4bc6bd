// Parses random bytes into a new element from a random start to a random
// end, checks that the tree holds together and releases it. The text is also
// parsed as the command-line tool parses a file, from 0 to its first NUL;
// when that gives 0 the tool must name why.
//
// Input: byte 0 picks the start (0xFF: -1; never past the text's NUL, which
// would be outside the text), bytes 1 and 2 the end (0xFFFF: -1; an end
// beyond the text is allowed, the NUL then ends it), the rest is the document.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "qjxmlpsr.h"
#include "stop_reason.h"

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

void CheckTree(const QJXMLElement& element) {
    if (element.tag) CheckTag(*element.tag);
    CheckBlock(element.text, element.textLen);
    Check(element.childCount >= 0);
    Check((element.children != nullptr) == (element.childCount > 0));
    for (int i = 0; i < element.childCount; ++i) {
        const QJXMLElement* child = element.children[i];
        Check(child != nullptr && child->parent == &element);
        CheckTree(*child);
    }
}

// The tool reports a parse that gives 0 with stop_reason; it falls back to
// this only for a stop it cannot explain.
void CheckStopReasonNamed(const char* text) {
    const std::string_view read(text, std::strlen(text));
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    if (root->Parse(text, &position, static_cast<int>(read.size())) == 0) {
        const std::string reason = qjxml_tool::stop_reason(read, position);
        if (reason.empty() || reason == "the parse stopped here") {
            std::fprintf(stderr, "no reason named for a stop at %d\n", position);
            std::abort();
        }
    }
    DeleteQJXMLElement(root);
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
    // for a child, the deepest first child included.
    QJXMLElement* deepest = root;
    while (deepest->childCount) deepest = deepest->children[0];
    position = start;
    deepest->Parse(text.data(), &position, end);
    CheckTree(*root);
    DeleteQJXMLElement(root);
    CheckStopReasonNamed(text.data());
    return 0;
}
