#include <gtest/gtest.h>

#include <cstring>

#include "heap_checks.h"
#include "qjxmlpsr.h"
#include "support/test_memory.h"
#include "tree_view.h"

namespace {

using qjxml::test::Describe;
using qjxml::test::LiveBlocks;

class TeardownTest : public qjxml::test::HeapCheckedTest {};

bool ParseInto(QJXMLElement* element, const char* text) {
    int position = 0;
    return element->Parse(text, &position, static_cast<int>(std::strlen(text))) != 0;
}

// Without bit 0 a teardown empties the element in place, although the walk
// keeps its cursor in the fields of the elements it passes: the element
// reads as a new one, holds its own block alone, and takes a parse again.
TEST_F(TeardownTest, AnEmptiedElementReadsAsNewAndParsesAgain) {
    const char text[] = "<r>t<a><b/><c>x</c></a><d/>u</r>";
    long before = LiveBlocks();
    QJXMLElement* root = CreateQJXMLElement(0);
    ASSERT_TRUE(ParseInto(root, text));
    std::string parsed = Describe(root);
    EXPECT_EQ(root->Destroy(0), root);
    EXPECT_EQ(root->children, nullptr);
    EXPECT_EQ(root->childCount, 0);
    EXPECT_EQ(root->tag, nullptr);
    EXPECT_EQ(root->text, nullptr);
    EXPECT_EQ(root->textLen, 0);
    EXPECT_EQ(LiveBlocks(), before + 1);
    ASSERT_TRUE(ParseInto(root, text));
    EXPECT_EQ(Describe(root), parsed);
    DeleteQJXMLElement(root);
}

}  // namespace
