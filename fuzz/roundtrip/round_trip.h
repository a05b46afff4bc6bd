// The writer's round trip, shared by the fuzz target and the tests: text that
// parses completely is written, parsed again and written again, and both
// writes must agree byte for byte.
#pragma once

#include <memory>
#include <string>

#include "qjxmlpsr.h"

namespace roundtrip {

struct ElementDeleter {
    void operator()(QJXMLElement* root) const { DeleteQJXMLElement(root); }
};

struct Parsed {
    std::unique_ptr<QJXMLElement, ElementDeleter> root;
    int result;
};

// Parses NUL-terminated text from position 0 to its end into a new root.
inline Parsed Parse(const char* text) {
    Parsed parsed{std::unique_ptr<QJXMLElement, ElementDeleter>(CreateQJXMLElement(nullptr)), 0};
    int position = 0;
    parsed.result = parsed.root->Parse(text, &position, -1);
    return parsed;
}

// The subtree written by ToString into a buffer of exactly GetLength + 1
// bytes, so that a sanitizer sees any byte written past the measure.
inline std::string Written(const QJXMLElement& element) {
    int length = element.GetLength();
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(length) + 1]);
    int written = element.ToString(buffer.get());
    return std::string(buffer.get(), static_cast<std::size_t>(written));
}

// Elements of the subtree, this one included, that get no end tag: those
// without a tag and those whose tag's selfClosing is not 0.
inline int WithoutEndTag(const QJXMLElement& element) {
    int count = (element.tag && element.tag->selfClosing == 0) ? 0 : 1;
    for (int i = 0; i < element.childCount; ++i) count += WithoutEndTag(*element.children[i]);
    return count;
}

// The writer puts the tag's name right after "<". The parser reads a start
// tag there only when that byte is none of these: "<?" opens a processing
// instruction and "<!" a declaration (a name may begin with either when
// white space stood between "<" and the name), "</" an end tag (a tag without
// a name, self-closing and without attributes, is written "</>"), and after
// "< " the parser takes the first attribute's name as the tag's name (a tag
// without a name but with attributes).
inline bool StartTagReadsBackDifferently(const QJXMLTag& tag) {
    if (tag.nameLen > 0) return tag.name[0] == '?' || tag.name[0] == '!';
    return tag.attributes || tag.selfClosing == 1;
}

// True when some start tag of the subtree is of a shape above.
inline bool ReadsBackDifferently(const QJXMLElement& element) {
    if (element.tag && StartTagReadsBackDifferently(*element.tag)) return true;
    for (int i = 0; i < element.childCount; ++i)
        if (ReadsBackDifferently(*element.children[i])) return true;
    return false;
}

// What a round trip of a parsed tree gives: the first write, the tree
// parsed from it and the second write.
struct RoundTrip {
    std::string first;
    Parsed again;
    std::string second;
};

inline RoundTrip WriteParseWrite(const QJXMLElement& root) {
    RoundTrip trip;
    trip.first = Written(root);
    trip.again = Parse(trip.first.c_str());
    trip.second = Written(*trip.again.root);
    return trip;
}

}  // namespace roundtrip
