/*
 * Turns parsed tags and elements into short strings that tests can compare, and makes the inputs
 * for scan tests. TreeText builds on TagText and calls itself for children.
 */
#include "tree_text.h"

#include <climits>
#include <cstring>
#include <memory>

namespace qjxml::test {

std::string TagText(const QJXMLTag& tag) {
    // Name, value and text are cut by their stored lengths, not at the NUL, so a wrong length
    // shows in the comparison.
    std::string out = tag.name ? std::string(tag.name, static_cast<std::size_t>(tag.nameLen)) : "?";
    if (tag.attributes) {
        out += '{';
        for (const QJXMLAttribute* at = tag.attributes; at; at = at->next) {
            if (at != tag.attributes) out += ',';
            out += at->name ? at->name : "?";
            out += '=';
            out += at->value ? std::string(at->value, static_cast<std::size_t>(at->valueLen)) : "?";
        }
        out += '}';
    }
    if (tag.selfClosing) out += '/';
    return out;
}

std::string TreeText(const QJXMLElement& element) {
    std::string out = element.tag ? TagText(*element.tag) : "?";
    // A text that is present but empty prints as two quotes; a null one prints nothing.
    if (element.text) out += '"' + std::string(element.text, static_cast<std::size_t>(element.textLen)) + '"';
    if (element.childCount) {
        out += '(';
        for (int i = 0; i < element.childCount; ++i) {
            if (i) out += ',';
            out += TreeText(*element.children[i]);
        }
        out += ')';
    }
    return out;
}

std::string Letters(int length) {
    std::string run;
    for (int i = 0; i < length; ++i) run += static_cast<char>('a' + i % 26);
    return run;
}

std::vector<int> LengthsAcrossPageEdges() {
    std::vector<int> lengths;
    // Gives 0 to 79, 4032 to 4111 and 8128 to 8207, so runs fall on both sides of 4096 and 8192.
    for (int base : {0, 4096 - 64, 8192 - 64}) {
        for (int length = base; length < base + 80; ++length) lengths.push_back(length);
    }
    return lengths;
}

QJXMLElement* ParsedFromExactBlock(const std::string& text, bool nulEnds) {
    std::unique_ptr<char[]> block(new char[text.size() + 1]);
    std::memcpy(block.get(), text.c_str(), text.size() + 1);
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    // The result is ignored, as callers also pass texts without an end tag and look at what was
    // kept. The block is freed on return, so the tree must not point into it.
    root->Parse(block.get(), &position, nulEnds ? INT_MAX : static_cast<int>(text.size()));
    return root;
}

}  // namespace qjxml::test
