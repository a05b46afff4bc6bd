/*
 * Parses generated texts with a million nested levels, attributes or children, and checks the
 * result, the position and the shape of the tree. Each test builds its text in memory, parses it
 * into a fresh root and deletes that root at the end. Nested trees are measured along their first
 * children, so one number tells whether a level was lost or added.
 */
#include <gtest/gtest.h>

#include <string>

#include "qjxmlpsr.h"

namespace {

constexpr int kMillion = 1000000;

std::string Repeat(const char* piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Follows first children only and counts the element itself, so null gives 0 and a childless
// element 1. A loop, not recursion, keeps a million levels off the test's own stack.
int DepthOf(const QJXMLElement* element) {
    int depth = 0;
    for (; element; element = element->GetChild(0)) ++depth;
    return depth;
}

// Nesting is bounded only by the memory the elements take: the parser keeps
// no stack of its own, and stops cleanly at the end of a deep document.
TEST(HostileInput, AMillionOpenLevelsParseUpToTheEnd) {
    std::string text = Repeat("<a>", kMillion);
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 0);
    EXPECT_EQ(position, 3 * kMillion);
    EXPECT_EQ(DepthOf(root), kMillion);
    DeleteQJXMLElement(root);
}

TEST(HostileInput, AMillionLevelsParseWithTheirInnermostContent) {
    // An empty element or a CDATA section adds one level; a mismatched end tag adds none and makes
    // the parse return 0.
    struct Case {
        const char* innermost;
        int result;
        int depth;
    } cases[] = {
        {"", 1, kMillion},
        {"<b/>", 1, kMillion + 1},
        {"<![CDATA[x]]>", 0, kMillion + 1},
        {"</b>", 0, kMillion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.innermost);
        std::string text = Repeat("<a>", kMillion) + c.innermost + Repeat("</a>", kMillion);
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        EXPECT_EQ(root->Parse(text.c_str(), &position, -1), c.result);
        EXPECT_EQ(DepthOf(root), c.depth);
        // On success the position is the index of the last end tag's ">", not one past it.
        if (c.result) {
            EXPECT_EQ(position, static_cast<int>(text.size()) - 1);
        }
        DeleteQJXMLElement(root);
    }
}

TEST(HostileInput, ParsingIntoTheDeepestElementOfADeepTreeAddsALevel) {
    std::string text = Repeat("<a>", kMillion);
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    // A result of 0 still leaves the levels read so far in the tree, and the rest of the test
    // builds on them.
    ASSERT_EQ(root->Parse(text.c_str(), &position, -1), 0);
    QJXMLElement* deepest = root;
    while (deepest->GetChild(0)) deepest = deepest->GetChild(0);
    position = 0;
    EXPECT_EQ(deepest->Parse("<b/>", &position, -1), 0);  // its own end tag never comes
    ASSERT_EQ(deepest->GetChildCount(), 1);
    EXPECT_EQ(deepest->GetChild(0)->GetParent(), deepest);
    EXPECT_EQ(DepthOf(root), kMillion + 1);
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
    // The step is odd, so the probes alternate between "a" at even and "b" at odd indexes: 0,
    // 99999, 199998, up to 999990. The "c" at 1000000 is never probed here.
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
