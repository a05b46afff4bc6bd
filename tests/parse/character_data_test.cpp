#include <gtest/gtest.h>

#include <string>

#include "qjxmlpsr.h"
#include "refused_requests.h"
#include "tree_text.h"

namespace {

using qjxml::test::TreeText;

// A first run with references that outgrows the stack is decoded on into a
// block; each reference that takes a "<" in carries the run on past it, so
// the block widens again, once per such reference.
std::string LongRun(int references, std::string& expected) {
    std::string text = "<a>";
    expected = "a\"";
    for (int i = 0; i < references; ++i) {
        std::string stretch(200, static_cast<char>('a' + i % 26));
        text += stretch + "&amp;" + stretch + "&#x42<b>;";
        expected += stretch + "&" + stretch + "B";
    }
    text += " tail &lt; \n</a>";
    expected += " tail <\"";
    return text;
}

TEST(CharacterData, LongRunsWidenPastEveryReferenceThatTakesAMarkupStartIn) {
    for (int references : {1, 2, 5}) {
        SCOPED_TRACE(references);
        std::string expected;
        std::string text = LongRun(references, expected);
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 1);
        EXPECT_EQ(TreeText(*root), expected);
        EXPECT_EQ(position, static_cast<int>(text.size()) - 1);
        DeleteQJXMLElement(root);
    }
}

TEST(CharacterData, OutOfMemoryWhileALongRunWidensLeaksNothing) {
    std::string expected;
    std::string text = LongRun(3, expected);
    qjxml::test::ParseRefusingEachRequest(text.c_str(), 50, [&](QJXMLElement& root, int result, bool completed) {
        // A refused request that the parse can do without (a page, a cut)
        // leaves the whole text; one it needs leaves none.
        if (completed || result == 1) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(TreeText(root), expected);
        } else {
            EXPECT_EQ(root.text, nullptr);
        }
    });
}

}  // namespace
