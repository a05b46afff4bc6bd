/*
 * Checks the listing of an element and its descendants, one line for each, made of the depth and
 * the name with nothing between them. Each case builds a tree, follows a path of child indexes to
 * the element to list, and compares the buffer with the expected text. The listing is appended to
 * what the buffer already holds, and depths count from the root of the tree even when the listing
 * starts lower.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "qjxmlpsr.h"
#include "tree_builder.h"

namespace {

using namespace outputtest;

// a with the children b and d; b with the child c.
QJXMLElement* Abcd() { return Adopt(Tagged("a"), {Adopt(Tagged("b"), {Tagged("c")}), Tagged("d")}); }

// y at depth 12, under a chain of elements named 1 to 11.
QJXMLElement* DeepY() {
    QJXMLElement* root = Tagged("1");
    QJXMLElement* last = root;
    // The root is at depth 1, so these eleven land on depths 2 to 12 and y is the deepest.
    const char* names[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "y"};
    for (const char* name : names) {
        QJXMLElement* child = Tagged(name);
        last->AddChild(child);
        last = child;
    }
    return root;
}

struct OutlineCase {
    const char* label;
    QJXMLElement* (*build)();
    const char* path;  // child indexes from the root to the element listed, one digit each
    const char* before;
    const char* listing;  // what the buffer holds afterwards
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.label; }

// Depth and name run together: "17x" is the name 7x at depth 1, and "1111" is the name 11 at depth
// 11. That last one is reached by the ten zeros of its path, one step down for each.
const OutlineCase kOutlineCases[] = {
    {"whole tree", Abcd, "", "", "1a\n2b\n3c\n2d\n"},
    {"subtree keeps its depths in the tree", Abcd, "0", "", "2b\n3c\n"},
    {"leaf", Abcd, "00", "", "3c\n"},
    {"text already in the buffer stays", Abcd, "1", "xyz", "xyz2d\n"},
    {"element without a tag", [] { return Adopt(Untagged(), {Tagged("b")}); }, "", "keep", "keep"},
    {"subtree without a tag is left out",
     [] { return Adopt(Tagged("a"), {Adopt(Untagged("t"), {Tagged("x")}), Tagged("d")}); }, "", "", "1a\n2d\n"},
    {"tag without a name", [] { return Adopt(Tagged(nullptr), {Tagged("b")}); }, "", "", "1\n2b\n"},
    {"CDATA element", [] { return ParsedFrom("<r><![CDATA[x]]></r>"); }, "", "", "1r\n2CDATA\n"},
    {"name beginning with a digit", [] { return Tagged("7x"); }, "", "", "17x\n"},
    {"depth of two digits", DeepY, "0000000000", "", "11" "11\n" "12y\n"},
    {"moved siblings keep their depths",
     [] {
         // Inserting and removing at index 0 leaves a with the same two children, so the listing
         // must equal that of the whole tree.
         QJXMLElement* root = Abcd();
         root->InsertChild(0, nullptr);
         root->RemoveChild(0);  // b and d are now copies
         return root;
     },
     "", "", "1a\n2b\n3c\n2d\n"},
};

class Outline : public testing::TestWithParam<OutlineCase> {};

TEST_P(Outline, ListsDepthsAndNames) {
    const OutlineCase& c = GetParam();
    Tree tree(c.build());
    QJXMLElement* listed = tree.get();
    for (const char* step = c.path; *step; ++step) listed = listed->GetChild(*step - '0');
    ASSERT_NE(listed, nullptr);
    std::string buffer(256, '\x5a');
    // The extra character copies the NUL, which marks where Outline has to append; the rest of the
    // buffer stays filled with the guard byte.
    buffer.replace(0, std::char_traits<char>::length(c.before) + 1, c.before, std::char_traits<char>::length(c.before) + 1);
    // The result is 1 even for an element without a tag, which adds nothing to the buffer.
    EXPECT_EQ(listed->Outline(&buffer[0]), 1);
    const std::string listing = c.listing;
    EXPECT_EQ(buffer.substr(0, listing.size() + 1), listing + '\0');
    // The byte after the terminator must be untouched: with "xyz2d\n" the NUL is at index 6 and
    // the guard at 7.
    EXPECT_EQ(buffer[listing.size() + 1], '\x5a');
}

INSTANTIATE_TEST_SUITE_P(Trees, Outline, testing::ValuesIn(kOutlineCases));

}  // namespace
