#include <gtest/gtest.h>

#include <string>

#include "qjxmlpsr.h"
#include "tree_text.h"

// Attribute values are scanned in blocks where the text is known to hold no
// NUL. These cases put the value's end at every offset around the block size
// and the look-ahead for the NUL, each text in a heap block of exactly its
// size, so that a read past it shows under the sanitizers.

namespace {

struct ValueEnd {
    const char* label;
    const char* after;  // what follows the value
    bool nulEnds;       // the text's NUL follows the value, and end lies far beyond it
    const char* extra;  // what the value holds after the letters, decoded; null: no attribute
};

const ValueEnd kValueEnds[] = {
    {"its quote", "'/>", false, ""},
    {"the other quote, then its own", "\"'/>", false, "\""},
    {"a reference", "&amp;'/>", false, "&"},
    {"an unknown reference", "&zz'/>", false, "&zz"},
    {"the NUL", "", true, nullptr},
    {"end", "", false, nullptr},
};

// The root's tag after parsing "<a v='" + value + after, from an exact block.
std::string ParsedTag(const std::string& value, const ValueEnd& valueEnd) {
    std::string text = "<a v='" + value + valueEnd.after;
    QJXMLElement* root = qjxml::test::ParsedFromExactBlock(text, valueEnd.nulEnds);
    std::string parsed = root->tag ? qjxml::test::TagText(*root->tag) : "(none)";
    DeleteQJXMLElement(root);
    return parsed;
}

TEST(AttributeValueScan, EndsWhereItsEndStandsAtEveryOffset) {
    for (int length : qjxml::test::LengthsAcrossPageEdges()) {
        std::string value = qjxml::test::Letters(length);
        for (const ValueEnd& valueEnd : kValueEnds) {
            std::string expected = valueEnd.extra ? "a{v=" + value + valueEnd.extra + "}/" : "a";
            EXPECT_EQ(ParsedTag(value, valueEnd), expected) << length << " bytes then " << valueEnd.label;
        }
    }
}

}  // namespace
