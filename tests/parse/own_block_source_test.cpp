// A parse given a text that lies in a block of the very object it parses
// into, which the parse may resize as it goes: it reads as it would from a
// separate copy of that text. A read from a moved block fails under the
// address sanitizer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "qjxmlpsr.h"
#include "support/test_memory.h"
#include "tree_text.h"

namespace {

using qjxml::test::TagText;
using qjxml::test::TreeText;

// Long enough that the text block has to move as the parse appends to it.
const std::string kRun(3000, 'x');

struct OwnBlockCase {
    const char* title;
    std::string xml;
    // Puts xml into a block of the element, and gives where it now stands.
    const char* (*place)(QJXMLElement& element, const std::string& xml);
};

void PrintTo(const OwnBlockCase& c, std::ostream* os) { *os << c.title; }

const char* InOwnText(QJXMLElement& element, const std::string& xml) {
    element.SetText(xml.c_str());
    return element.text;
}

const char* InOwnAttributeValue(QJXMLElement& element, const std::string& xml) {
    int position = 0;
    element.Parse("<r v=''>t</r>", &position, -1);
    element.tag->SetAttribute("v", xml.c_str());
    return element.GetAttributeValue("v");
}

const char* InOwnTagName(QJXMLElement& element, const std::string& xml) {
    int position = 0;
    element.Parse("<r>t</r>", &position, -1);
    element.tag->SetName(xml.c_str());
    return element.tag->name;
}

class OwnBlockTest : public testing::TestWithParam<OwnBlockCase> {};

TEST_P(OwnBlockTest, ParseReadsAsFromACopy) {
    const OwnBlockCase& c = GetParam();
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    QJXMLElement* expected = CreateQJXMLElement(nullptr);
    const char* own = c.place(*element, c.xml);
    const std::string copy = own;
    c.place(*expected, c.xml);
    int position = 0;
    int expectedPosition = 0;
    unsigned char expectedResult = expected->Parse(copy.c_str(), &expectedPosition, -1);
    EXPECT_EQ(element->Parse(own, &position, -1), expectedResult);
    EXPECT_EQ(position, expectedPosition);
    EXPECT_TRUE(TreeText(*element) == TreeText(*expected));
    DeleteQJXMLElement(expected);
    DeleteQJXMLElement(element);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, OwnBlockTest,
    testing::Values(OwnBlockCase{"text", "<a>" + kRun + "&amp;" + kRun + "</a>", InOwnText},
                    OwnBlockCase{"text, CDATA section into the element", "<![CDATA[" + kRun + "]]>", InOwnText},
                    OwnBlockCase{"text, then a CDATA section in a child",
                                 "<a>" + kRun + "<![CDATA[" + kRun + "]]></a>", InOwnText},
                    OwnBlockCase{"text between many children", [] {
                                     std::string xml = "<a>";
                                     for (int i = 0; i < 300; ++i) xml += "<b>y</b>z";
                                     return xml + "</a>";
                                 }(),
                                 InOwnText},
                    OwnBlockCase{"attribute value", "<b>" + kRun + "</b>", InOwnAttributeValue},
                    OwnBlockCase{"tag name", "<b>" + kRun + "</b>", InOwnTagName}));

// The copy is the parse's first request: without it nothing changes.
TEST(OwnBlockTest, WithoutMemoryForTheCopyNothingChanges) {
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    element->SetText(("<a>" + kRun + "</a>").c_str());
    const std::string before = TreeText(*element);
    int position = 0;
    {
        qjxml::test::ScopedAllocationFailure fail(1);
        EXPECT_EQ(element->Parse(element->text, &position, -1), 0);
    }
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(TreeText(*element) == before);
    DeleteQJXMLElement(element);
}

// A tag and an attribute parse into the very blocks that hold their text.
TEST(OwnBlockTest, TagParseReadsItsOwnName) {
    const std::string xml = "<" + kRun + " b='" + kRun + "'/>";
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetName(xml.c_str());
    int position = 0;
    EXPECT_EQ(tag->Parse(tag->name, &position, static_cast<int>(xml.size())), 1);
    EXPECT_EQ(position, static_cast<int>(xml.size()) - 1);
    EXPECT_TRUE(TagText(*tag) == kRun + "{b=" + kRun + "}/");
    DeleteQJXMLTag(tag);
}

// The parse appends to a value already there, so the one that holds the
// text gets it twice over; a copy of the text parsed into an attribute set
// up alike shows what that gives.
TEST(OwnBlockTest, AttributeParseReadsItsOwnNameOrValue) {
    const std::string xml = kRun + "='" + kRun + "&lt;'";
    for (bool inName : {true, false}) {
        SCOPED_TRACE(inName ? "name" : "value");
        QJXMLAttribute* attributes[2];
        for (QJXMLAttribute*& attribute : attributes) {
            attribute = CreateQJXMLAttribute();
            attribute->SetName(inName ? xml.c_str() : "n");
            attribute->SetValue(inName ? "v" : xml.c_str());
        }
        const std::string copy = inName ? attributes[0]->name : attributes[0]->value;
        int position = 0;
        int expectedPosition = 0;
        EXPECT_EQ(attributes[1]->Parse(copy.c_str(), &expectedPosition, static_cast<int>(xml.size())), 1);
        EXPECT_EQ(attributes[0]->Parse(inName ? attributes[0]->name : attributes[0]->value, &position,
                                       static_cast<int>(xml.size())),
                  1);
        EXPECT_EQ(position, expectedPosition);
        EXPECT_TRUE(std::string(attributes[0]->GetName()) == attributes[1]->GetName());
        EXPECT_TRUE(std::string(attributes[0]->GetValue()) == attributes[1]->GetValue());
        for (QJXMLAttribute* attribute : attributes) DeleteQJXMLAttribute(attribute);
    }
}

}  // namespace
