#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "parse/char_classes.h"
#include "qjxmlpsr.h"
#include "tree_text.h"

namespace {

// Each reference stands in character data and in an attribute value, where
// the parser decodes it; what follows it is read as ordinary text.
struct EntityCase {
    const char* text;    // the "&" at index 0
    const char* output;  // what the reference becomes
    int position;        // its last byte: the ";", or the "&" when not recognised
};

void PrintTo(const EntityCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReferenceTest : public testing::TestWithParam<EntityCase> {};

std::string Decoded(const EntityCase& c) { return c.output + std::string(c.text).substr(c.position + 1); }

TEST_P(ReferenceTest, DecodesInTextOrPassesTheAmpersandThrough) {
    const EntityCase& c = GetParam();
    std::string document = std::string("<a>") + c.text + "</a>";
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(document.c_str(), &position, -1), 1);
    EXPECT_EQ(std::string(root->text), Decoded(c));
    DeleteQJXMLElement(root);
}

TEST_P(ReferenceTest, DecodesInAnAttributeValueOrPassesTheAmpersandThrough) {
    const EntityCase& c = GetParam();
    std::string document = std::string("<a v='") + c.text + "'/>";
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(document.c_str(), &position, -1), 1);
    EXPECT_EQ(std::string(root->GetAttributeValue("v")), Decoded(c));
    DeleteQJXMLElement(root);
}

INSTANTIATE_TEST_SUITE_P(References, ReferenceTest, testing::Values(
    EntityCase{"&amp;", "&", 4}, EntityCase{"&lt;", "<", 3}, EntityCase{"&gt;", ">", 3},
    EntityCase{"&quot;", "\"", 5}, EntityCase{"&apos;", "'", 5},
    EntityCase{"&#x41;", "A", 5}, EntityCase{"&#x141;", "A", 6}, EntityCase{"&#x0x41;", "A", 7},
    EntityCase{"&#x61;x", "a", 5}, EntityCase{"&#xE9;", "\xE9", 5},
    // The digits are converted as strtoul does it: space, sign, 0x prefix.
    EntityCase{"&#x 41;", "A", 6}, EntityCase{"&#x\v41;", "A", 6}, EntityCase{"&#x+41;", "A", 6},
    EntityCase{"&#x-BF;", "A", 6}, EntityCase{"&#x0X41;", "A", 7}, EntityCase{"&#x41zz;", "A", 7},
    // Low 8 bits of 0 print nothing: the reference vanishes.
    EntityCase{"&#x;", "", 3}, EntityCase{"&#x100;", "", 6}, EntityCase{"&#xzz;", "", 5},
    EntityCase{"&#x0x;", "", 5},
    // Not recognised: a lone "&", the rest read as text.
    EntityCase{"&#65;", "&", 0}, EntityCase{"&#X41;", "&", 0}, EntityCase{"&AMP;", "&", 0},
    EntityCase{"&foo;", "&", 0}, EntityCase{"&;", "&", 0}, EntityCase{"&abcdefghi;", "&", 0},
    EntityCase{"&abcdefghij;", "&", 0}, EntityCase{"&#x00000041;", "&", 0}, EntityCase{"&#x0000041;", "A", 10},
    EntityCase{"&amp", "&", 0}, EntityCase{"&", "&", 0}, EntityCase{"&am;", "&", 0}, EntityCase{"&ampx;", "&", 0},
    EntityCase{"&lt", "&", 0}, EntityCase{"&quo;", "&", 0}, EntityCase{"&apos", "&", 0}, EntityCase{"&#", "&", 0},
    EntityCase{"&#y41;", "&", 0}));

TEST(Reference, ReadsNothingPastTheNulNorPastEnd) {
    // The NUL ends the reference; the ";" after it must never be reached.
    const char text[] = {'<', 'a', '>', '&', 'a', 'm', 'p', '\0', ';', '<', '/', 'a', '>', '\0'};
    for (int end : {13, 7, 6}) {
        SCOPED_TRACE(end);
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        EXPECT_EQ(root->Parse(text, &position, end), 0);
        EXPECT_EQ(std::string(root->text), std::string("&amp").substr(0, static_cast<std::size_t>(end - 3)));
        DeleteQJXMLElement(root);
    }
}

// Names end at white space and at = ; > ' / and the double quote; nothing
// else ends them, and a name that runs to end fails the tag.
TEST(Names, EndOnTheirDelimitersOnly) {
    struct Case {
        const char* text;
        int end;
        int result;
        const char* name;
    } cases[] = {
        {"<abc='1'>", 9, 1, "abc"}, {"< \t\r\nabc>", 9, 1, "abc"}, {"<a\t1>", 5, 1, "a"},
        {"<a\n1>", 5, 1, "a"}, {"<a\r1>", 5, 1, "a"}, {"<ab;>", 5, 1, "ab"}, {"<ab>", 4, 1, "ab"},
        {"<ab\">", 5, 1, "ab"}, {"<ab/>", 5, 1, "ab/"}, {"<ab'>", 5, 1, "ab"},
        {"<a<&?!9\xC3\xA9=>", 11, 1, "a<&?!9\xC3\xA9"}, {"<a\v\fb>", 6, 1, "a\v\fb"},
        // A name that runs to end, or to the text's NUL, fails the tag.
        {"<abc", 4, 0, "?"}, {"<abcdef", 3, 0, "?"}, {"<ab", 10, 0, "?"}, {"<  ", 10, 0, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QJXMLTag* tag = CreateQJXMLTag();
        int position = 0;
        EXPECT_EQ(tag->Parse(c.text, &position, c.end), c.result);
        EXPECT_EQ(qjxml::test::TagText(*tag), c.name);
        DeleteQJXMLTag(tag);
    }
}

TEST(TrimTrailingWhiteSpace, CutsTheFourWhiteSpaceBytesOnly) {
    struct Case {
        const char* text;
        int length;
        int result;
        const char* kept;
    } cases[] = {
        {"ab \t\r\n", 6, 2, "ab"}, {"   ", 3, 0, ""}, {"", 0, 0, ""}, {" a", 2, 2, " a"},
        {"a\v", 2, 2, "a\v"}, {"ab  cd", 3, 2, "ab"}, {"ab  cd", 4, 2, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[16] = {};
        std::memcpy(buffer, c.text, std::strlen(c.text) + 1);
        EXPECT_EQ(qjxml::chars::TrimTrailingWhiteSpace(buffer, c.length), c.result);
        EXPECT_STREQ(buffer, c.kept);
    }
}

}  // namespace
