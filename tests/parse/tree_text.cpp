#include "tree_text.h"

namespace qjxml::test {

std::string TagText(const QJXMLTag& tag) {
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

}  // namespace qjxml::test
