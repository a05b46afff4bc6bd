#include <gtest/gtest.h>

#include <string>

#include "parse/nesting_limit.h"
#include "qjxmlpsr.h"

namespace {

using qjxml::kMaxNestingDepth;

std::string Repeat(const char* piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

int DepthOf(const QJXMLElement* element) {
    int depth = 0;
    for (; element; element = element->GetChild(0)) ++depth;
    return depth;
}

TEST(HostileInput, AMillionLevelsStopAtTheNestingLimit) {
    std::string text = Repeat("<a>", 1000000);
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 0);
    EXPECT_EQ(position, 3 * kMaxNestingDepth);  // on the "<" that would go deeper
    EXPECT_EQ(DepthOf(root), kMaxNestingDepth);
    DeleteQJXMLElement(root);
}

TEST(HostileInput, NestingUpToTheLimitParsesAndOneMoreLevelFails) {
    struct Case {
        int depth;
        const char* innermost;
        int result;
    } cases[] = {
        {kMaxNestingDepth, "", 1},
        {kMaxNestingDepth, "<b/>", 0},
        {kMaxNestingDepth, "<![CDATA[x]]>", 0},
        {kMaxNestingDepth - 1, "<b/>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.innermost);
        std::string text = Repeat("<a>", c.depth) + c.innermost + Repeat("</a>", c.depth);
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        EXPECT_EQ(root->Parse(text.c_str(), &position, -1), c.result);
        EXPECT_LE(DepthOf(root), kMaxNestingDepth);
        DeleteQJXMLElement(root);
    }
}

TEST(HostileInput, TheLimitCountsTheLevelsAboveTheElementParsedInto) {
    std::string text = Repeat("<a>", kMaxNestingDepth - 1);
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    ASSERT_EQ(root->Parse(text.c_str(), &position, -1), 0);
    QJXMLElement* deepest = root;
    while (deepest->GetChild(0)) deepest = deepest->GetChild(0);
    position = 0;
    deepest->Parse("<b/>", &position, -1);
    ASSERT_EQ(deepest->GetChildCount(), 1);  // one level below: at the limit
    QJXMLElement* last = deepest->GetChild(0);
    position = 0;
    EXPECT_EQ(last->Parse("<c/>", &position, -1), 0);
    EXPECT_EQ(last->GetChildCount(), 0);  // would go deeper
    EXPECT_EQ(position, 0);
    EXPECT_EQ(DepthOf(root), kMaxNestingDepth);
    DeleteQJXMLElement(root);
}

TEST(HostileInput, AMillionAttributesParseIntoOneChain) {
    const int count = 1000000;
    std::string text = "<a" + Repeat(" b='1'", count) + "/>";
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 1);
    EXPECT_EQ(position, static_cast<int>(text.size()) - 1);
    EXPECT_EQ(root->tag->GetAttributeCount(), count);
    DeleteQJXMLElement(root);
}

TEST(HostileInput, AMillionChildrenParseInOrderWithTheirParent) {
    std::string text = "<r>" + Repeat("<a/><b>t</b>", 500000) + "<c><d/><d/><d/></c></r>";
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    ASSERT_EQ(root->Parse(text.c_str(), &position, -1), 1);
    ASSERT_EQ(root->GetChildCount(), 1000001);
    for (int i = 0; i < root->GetChildCount(); i += 99999) {
        EXPECT_STREQ(root->GetChild(i)->GetName(), i % 2 ? "b" : "a");
        EXPECT_EQ(root->GetChild(i)->GetParent(), root);
    }
    QJXMLElement* last = root->GetChild(1000000);
    EXPECT_EQ(last->GetChildCount(), 3);
    EXPECT_EQ(last->GetChild(2)->GetParent(), last);
    QJXMLElement* appended = root->AppendChild(nullptr);
    EXPECT_EQ(appended, root->GetChild(1000001));
    DeleteQJXMLElement(root);
}

}  // namespace
