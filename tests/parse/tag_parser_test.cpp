/*
 * Checks the parsing of one start tag and of one attribute through the library's C++ objects.
 * Tables of texts drive the two parameterised suites: a case gives the text and its end, and the
 * test compares the return value, the position left behind and the parsed content, which TagText
 * turns into one string for tags. Separate tests cover what a table can't show: objects parsed
 * into more than once, positions outside the text, failing allocations, copied lengths, and parses
 * whose input lies in the object being changed. Objects come from the Create functions and go back
 * through the matching Delete ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "qjxmlpsr.h"
#include "support/test_memory.h"
#include "tree_text.h"

namespace {

using qjxml::test::TagText;

// end -1 here means: the length of the text.
struct TagCase {
    const char* text;
    int end;
    // 1 when the closing '>' was reached, 0 when the text ran out first.
    int result;
    // An index into text, not a count of bytes read: on success it is that of the '>' itself, so
    // "<a>" gives 2. When the text runs out it is the index where reading stopped, so "<abc" gives
    // 4.
    int position;
    const char* tag;  // TagText of the parsed tag
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TagCase. Failures then show the text and not the raw bytes of the struct.
void PrintTo(const TagCase& c, std::ostream* os) { *os << '"' << c.text << "\" end " << c.end; }

// Any negative end is replaced by the length; other values pass through unchanged, also those
// beyond the NUL such as 20 for an 8-byte text.
int EndOf(const char* text, int end) { return end < 0 ? static_cast<int>(std::strlen(text)) : end; }

class TagParseTest : public testing::TestWithParam<TagCase> {};

TEST_P(TagParseTest, ReadsNameAttributesAndClosing) {
    const TagCase& c = GetParam();
    // The position and the tag are compared after a failed parse too, as what a cut-off text
    // leaves behind is part of the expected behaviour. EXPECT, unlike ASSERT, carries on after a
    // mismatch, so the tag is still deleted.
    QJXMLTag* tag = CreateQJXMLTag();
    int position = 0;
    EXPECT_EQ(tag->Parse(c.text, &position, EndOf(c.text, c.end)), c.result);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(TagText(*tag), c.tag);
    DeleteQJXMLTag(tag);
}

// The odd inputs pin down a lenient parser. In "<a b><c d='e'/></a>" the search for the value of b
// runs over the first '>' and takes 'e', so the tag ends at index 14. In "<a/ >" the slash doesn't
// count because '>' doesn't follow it directly. Trailing white space of a value is dropped and
// leading white space kept. When text runs out, finished attributes stay and the unfinished one is
// left out: "<a b='1" gives just "a".
INSTANTIATE_TEST_SUITE_P(StartTags, TagParseTest, testing::Values(
    TagCase{"<a>", -1, 1, 2, "a"},
    TagCase{"<br/>", -1, 1, 4, "br/"},
    TagCase{"< a  b = 'x' c='y' >", -1, 1, 19, "a{b=x,c=y}"},
    TagCase{"<a b c='1'>", -1, 1, 10, "a{b=1}"},
    TagCase{"<a 1x='2' y='3'>", -1, 1, 15, "a{x=2,y=3}"},
    TagCase{"<a b='x'y='z'>", -1, 1, 13, "a{b=x,y=z}"},
    TagCase{"<a b><c d='e'/></a>", -1, 1, 14, "a{b=e}/"},
    TagCase{"<a b='x &amp; y  '>", -1, 1, 18, "a{b=x & y}"},
    TagCase{"<a b='  x'>", -1, 1, 10, "a{b=  x}"},
    TagCase{"<a b='x \t' c=' '>", -1, 1, 16, "a{b=x,c=}"},
    TagCase{"<a b='&#x41;&bogus;'>", -1, 1, 20, "a{b=A&bogus;}"},
    TagCase{"<a b=''>", -1, 1, 7, "a{b=}"},
    TagCase{"<a b=\"it's\">", -1, 1, 11, "a{b=it's}"},
    TagCase{"<a b='say \"hi\"'>", -1, 1, 15, "a{b=say \"hi\"}"},
    TagCase{"<a b='&#x;x&amp'>", -1, 1, 16, "a{b=x&amp}"},
    TagCase{"<a/ >", -1, 1, 4, "a"},
    TagCase{"<>", -1, 1, 1, ""},
    TagCase{"< >", -1, 1, 2, ""},
    TagCase{"<a _b='1' :c='2' -d='3'>", -1, 1, 23, "a{_b=1,:c=2,d=3}"},
    TagCase{"<a\tb='1'\n/>", -1, 1, 10, "a{b=1}/"},
    // Between attributes: one space, none, or more white space than one.
    TagCase{"<a b='1' c='2'd='3'  e='4' \tf='5'\n\n>", -1, 1, 35, "a{b=1,c=2,d=3,e=4,f=5}"},
    // Running out of text.
    TagCase{"<abc", -1, 0, 4, "?"},
    TagCase{"<a b='1'", -1, 0, 8, "a{b=1}"},
    TagCase{"<a b='1'>", 8, 0, 8, "a{b=1}"},
    TagCase{"<a b='1' c='2'>", 9, 0, 9, "a{b=1}"},
    TagCase{"<a b='1'  c='2'>", 10, 0, 10, "a{b=1}"},
    TagCase{"<a b>", -1, 0, 5, "a"},
    TagCase{"<a b='1", -1, 0, 7, "a"},
    TagCase{"<a ", -1, 0, 3, "a"},
    TagCase{"<a /", -1, 0, 4, "a"},
    TagCase{"<a/>", 3, 0, 3, "a"},
    // A reference cut off by end is a plain "&", and the value runs to end.
    TagCase{"<a b='&amp;'>", 9, 0, 9, "a"},
    // The text's NUL ends the range even when end lies beyond it.
    TagCase{"<a b='1'", 20, 0, 8, "a{b=1}"},
    TagCase{"<a b='1' ", 20, 0, 9, "a{b=1}"},
    TagCase{"<a b", 20, 0, 4, "a"}));

// A second parse replaces the name but adds to the attribute list: z is set by hand, b and c come
// from the first text and d from the second. Code that reuses a tag for unrelated text therefore
// gets the old attributes as well.
TEST(TagParse, KeepsTheAttributesItAlreadyHeldAndAppendsAfterThem) {
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetAttribute("z", "0");
    int position = 0;
    EXPECT_EQ(tag->Parse("<a b='1' c='2'>", &position, 15), 1);
    position = 0;
    EXPECT_EQ(tag->Parse("<n d='3'/>", &position, 10), 1);
    EXPECT_EQ(TagText(*tag), "n{z=0,b=1,c=2,d=3}/");
    DeleteQJXMLTag(tag);
}

// Parsing can set the flag but leaves it at 1 when the text has no slash, so a reused tag stays
// self-closing after "<a>".
TEST(TagParse, NeverClearsSelfClosing) {
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetSelfClosing(1);
    int position = 0;
    EXPECT_EQ(tag->Parse("<a>", &position, 3), 1);
    EXPECT_EQ(tag->IsSelfClosing(), 1);
    DeleteQJXMLTag(tag);
}

// Three starts with nothing to read, all returning 0. A negative position is left alone; one at
// the end moves on by one, from 3 to 4; INT_MAX stays, since adding one would overflow an int. The
// tag gets no name, hence "?".
TEST(TagParse, RefusesANegativePositionAndStepsOverAnEmptyRange) {
    QJXMLTag* tag = CreateQJXMLTag();
    int position = -1;
    EXPECT_EQ(tag->Parse("<a>", &position, 3), 0);
    EXPECT_EQ(position, -1);
    position = 3;
    EXPECT_EQ(tag->Parse("<a>", &position, 3), 0);
    EXPECT_EQ(position, 4);
    position = INT_MAX;
    EXPECT_EQ(tag->Parse("<a>", &position, 3), 0);
    EXPECT_EQ(position, INT_MAX);
    EXPECT_EQ(TagText(*tag), "?");
    DeleteQJXMLTag(tag);
}

// A position on the text's NUL is the end of the text: nothing after it is
// read, in an exact block under ASan as well.
TEST(TagParse, APositionOnTheNulReadsNothingAfterIt) {
    struct Case {
        std::string bytes;
        int end;
    } cases[] = {
        {std::string(1, '\0'), INT_MAX},
        {std::string("\0b x='after the NUL'>", 21), 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        // The vector holds just these bytes with no terminator added, so in the first case the
        // block is a single byte and reading index 1 is out of bounds.
        std::vector<char> block(c.bytes.begin(), c.bytes.end());
        QJXMLTag* tag = CreateQJXMLTag();
        int position = 0;
        EXPECT_EQ(tag->Parse(block.data(), &position, c.end), 0);
        EXPECT_EQ(position, 1);
        EXPECT_EQ(TagText(*tag), "?");
        DeleteQJXMLTag(tag);
    }
}

struct AttributeCase {
    const char* text;
    int start;
    int end;
    int result;
    int position;
    // EXPECT_STREQ tells null from "": "='x'" leaves an empty name, while "b" alone, which runs
    // out inside the name, leaves none.
    const char* name;   // null: none
    const char* value;  // null: none
};

void PrintTo(const AttributeCase& c, std::ostream* os) { *os << '"' << c.text << "\" from " << c.start; }

class AttributeParseTest : public testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeParseTest, ReadsANameAndAQuotedValue) {
    const AttributeCase& c = GetParam();
    QJXMLAttribute* attribute = CreateQJXMLAttribute();
    int position = c.start;
    EXPECT_EQ(attribute->Parse(c.text, &position, EndOf(c.text, c.end)), c.result);
    EXPECT_EQ(position, c.position);
    EXPECT_STREQ(attribute->GetName(), c.name);
    EXPECT_STREQ(attribute->GetValue(), c.value);
    // The stored length has to follow the trimming and decoding: "x\t\r\n " ends up as "x" with
    // length 1.
    if (attribute->value) {
        EXPECT_EQ(attribute->valueLen, static_cast<int>(std::strlen(attribute->value)));
    }
    DeleteQJXMLAttribute(attribute);
}

// On success the position is the index of the closing quote, 4 for "b='x'", and a tag's parse goes
// on from there. On running out, plain text since the last reference is lost: "x&amp;y" without
// its quote keeps "x&" and drops the y.
INSTANTIATE_TEST_SUITE_P(Attributes, AttributeParseTest, testing::Values(
    AttributeCase{"='x'", 0, -1, 0, 0, "", nullptr},
    AttributeCase{"b='x'", 0, -1, 1, 4, "b", "x"},
    AttributeCase{"b c='1'", 0, -1, 1, 6, "b", "1"},
    AttributeCase{"b", 0, -1, 0, 1, nullptr, nullptr},
    AttributeCase{"b =", 0, -1, 0, 3, "b", nullptr},
    AttributeCase{"b='", 0, -1, 0, 3, "b", nullptr},
    // Segments before a reference stay when the value is cut off later.
    AttributeCase{"b='x&amp;y", 0, -1, 0, 10, "b", "x&"},
    AttributeCase{"b='a\"b'", 0, -1, 1, 6, "b", "a\"b"},
    AttributeCase{"b='x\t\r\n '", 0, -1, 1, 8, "b", "x"},
    AttributeCase{"<t b='1'>", 3, -1, 1, 7, "b", "1"}));

// Parsing replaces the name but appends to the value, so "ab" followed by 'cd' reads "abcd". Both
// ways of storing the texts must behave alike.
TEST(AttributeParse, AppendsTheValueToTheOneItHeld) {
    QJXMLAttribute* attribute = CreateQJXMLAttribute();
    attribute->SetName("old");
    attribute->SetValue("ab");
    // The one a tag makes holds its texts in its own block.
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetAttribute("old", "ab");
    for (QJXMLAttribute* held : {attribute, tag->attributes}) {
        int position = 0;
        EXPECT_EQ(held->Parse("n='cd'", &position, 6), 1);
        EXPECT_STREQ(held->GetName(), "n");
        EXPECT_STREQ(held->GetValue(), "abcd");
    }
    // The second attribute belongs to the tag and goes with it; deleting it here as well would
    // free it twice.
    DeleteQJXMLAttribute(attribute);
    DeleteQJXMLTag(tag);
}

// Fails the nth request of a parse for n from 1 to 39. A parse may report failure, but one that
// reports success must have produced the whole tag, and deleting the tag must bring the count of
// live blocks back to where it began.
TEST(TagParse, OutOfMemoryAtAnyRequestFailsAndLeaksNothing) {
    const char text[] = "<a b='x&amp;y' c=\"2\" d='3'/>";
    long live = qjxml::test::LiveBlocks();
    for (long n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        QJXMLTag* tag = CreateQJXMLTag();
        int position = 0;
        unsigned char result;
        {
            // The scope covers the parse alone, so creating the tag before it and building the
            // comparison string after it are not made to fail.
            qjxml::test::ScopedAllocationFailure failure(n);
            result = tag->Parse(text, &position, static_cast<int>(sizeof text - 1));
        }
        if (result) {
            EXPECT_EQ(TagText(*tag), "a{b=x&y,c=2,d=3}/");
        }
        DeleteQJXMLTag(tag);
        EXPECT_EQ(qjxml::test::LiveBlocks(), live);
    }
}

// Names and values are copied in pieces whose size depends on their length:
// every length around the piece sizes must come out whole.
TEST(TagParse, CopiesNamesAndValuesOfEveryShortLength) {
    std::vector<int> lengths = {127, 128, 129, 200};  // and longer values with a reference
    for (int length = 1; length <= 40; ++length) lengths.push_back(length);
    for (int length : lengths) {
        std::string name, value;
        for (int i = 0; i < length; ++i) {
            name += static_cast<char>('a' + i % 26);
            value += static_cast<char>('0' + i % 10);
        }
        std::string text = "<" + name + " " + name + "='" + value + "' r='" + value + "&amp;" + value + "'/>";
        std::string expected = name + "{" + name + "=" + value + ",r=" + value + "&" + value + "}/";
        QJXMLTag* tag = CreateQJXMLTag();
        int position = 0;
        EXPECT_EQ(tag->Parse(text.c_str(), &position, static_cast<int>(text.size())), 1) << length;
        EXPECT_EQ(TagText(*tag), expected) << length;
        DeleteQJXMLTag(tag);
        // An element's parse makes its tag with the name in place.
        QJXMLElement* element = CreateQJXMLElement(nullptr);
        position = 0;
        EXPECT_EQ(element->Parse(text.c_str(), &position, static_cast<int>(text.size())), 1) << length;
        EXPECT_EQ(TagText(*element->tag), expected) << length;
        DeleteQJXMLElement(element);
    }
}

// A parse may be handed a text of the very attribute or tag it parses into,
// stored in the object's own block: it reads it as it would read a copy.
struct OwnTextCase {
    const char* name;
    const char* value;
    bool parseTheValue;  // else the name
};

void PrintTo(const OwnTextCase& c, std::ostream* os) { *os << c.name << "=" << c.value << (c.parseTheValue ? " value" : " name"); }

// Parsing overwrites the name and extends the value, which may move or change the very bytes being
// read. The tests compare with a twin, so the expected result needn't be spelled out, also where
// the parse fails, as for "b='unclosed".
class OwnTextParseTest : public testing::TestWithParam<OwnTextCase> {};

// Twins made alike: one parses its own text, the other a copy of it.
TEST_P(OwnTextParseTest, AttributeReadsItAsACopy) {
    const OwnTextCase& c = GetParam();
    QJXMLTag* tags[2] = {CreateQJXMLTag(), CreateQJXMLTag()};
    for (QJXMLTag* tag : tags) tag->SetAttribute(c.name, c.value);
    QJXMLAttribute* own = tags[0]->attributes;
    QJXMLAttribute* twin = tags[1]->attributes;
    // The copy is made before either parse and lies outside both tags. By the append rule, a value
    // of b='cd' turns into b='cd'cd under the name b.
    std::string copy = c.parseTheValue ? twin->GetValue() : twin->GetName();
    int length = static_cast<int>(copy.size());
    int ownPosition = 0;
    int twinPosition = 0;
    EXPECT_EQ(own->Parse(c.parseTheValue ? own->value : own->name, &ownPosition, length),
              twin->Parse(copy.c_str(), &twinPosition, length));
    EXPECT_EQ(ownPosition, twinPosition);
    EXPECT_EQ(TagText(*tags[0]), TagText(*tags[1]));
    for (QJXMLTag* tag : tags) DeleteQJXMLTag(tag);
}

INSTANTIATE_TEST_SUITE_P(Texts, OwnTextParseTest,
                         testing::Values(OwnTextCase{"a", "b='cd'", true}, OwnTextCase{"a", "b='x&amp;y' ", true},
                                         OwnTextCase{"a", "b='unclosed", true}, OwnTextCase{"n='v'", "old", false},
                                         OwnTextCase{"n='&lt;'", "", false}, OwnTextCase{"n", "old", false}));

// The same for a whole tag whose name is itself the text of a tag. The copied attribute k comes
// first, and x and y are appended after it.
TEST(TagParse, ReadsItsOwnNameAsACopy) {
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    int position = 0;
    ASSERT_EQ(element->Parse("<t k='1'/>", &position, -1), 1);
    const char text[] = "<t x='1' y='&amp;'/>";
    element->tag->SetName(text);
    // A copy holds its tag's name in the tag's own block.
    QJXMLElement* copies[2] = {CreateQJXMLElement(element), CreateQJXMLElement(element)};
    QJXMLTag* own = copies[0]->tag;
    QJXMLTag* twin = copies[1]->tag;
    int length = static_cast<int>(sizeof text - 1);
    int ownPosition = 0;
    int twinPosition = 0;
    EXPECT_EQ(own->Parse(own->name, &ownPosition, length), 1);
    EXPECT_EQ(twin->Parse(text, &twinPosition, length), 1);
    EXPECT_EQ(ownPosition, twinPosition);
    EXPECT_EQ(TagText(*own), "t{k=1,x=1,y=&}/");
    EXPECT_EQ(TagText(*twin), TagText(*own));
    for (QJXMLElement* e : {element, copies[0], copies[1]}) DeleteQJXMLElement(e);
}

}  // namespace
