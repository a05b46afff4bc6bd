/*
 * Builds small element trees, changes or copies them, and compares the outcome as one line of text
 * that Describe makes from a tree. That text reads downwards, so ParentsLinked checks the pointers
 * back up, and addresses are compared where it matters whether an element was moved or copied.
 * Ownership decides the clean-up: an element adopted by AddChild goes with its parent, whereas
 * AppendChild and InsertChild store a copy and leave the source to the test. The later tests use a
 * very deep tree and failing memory requests, where a refused operation must leave the tree as it
 * was and a removal must still lose no sibling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "heap_checks.h"
#include "model/element.h"
#include "support/test_memory.h"
#include "tree_view.h"

namespace {

using qjxml::test::Adopt;
using qjxml::test::Children;
using qjxml::test::Depth;
using qjxml::test::Describe;
using qjxml::test::FailsAt;
using qjxml::test::LiveBlocks;
using qjxml::test::MakeElement;
using qjxml::test::ParentsLinked;

// The quotes keep a null pointer, shown as null, apart from the text "null", shown as 'null'.
// Comparing two results of Show therefore compares contents and copes with null on either side.
std::string Show(const char* s) { return s ? "'" + std::string(s) + "'" : "null"; }

class ElementTest : public qjxml::test::HeapCheckedTest {};

// r{a[id=1](ta){a1{a11}},b[id=2],-(loose){x},c(tc){c1}}
QJXMLElement* SampleTree() {
    QJXMLElement* root = MakeElement("r");
    QJXMLElement* a = Adopt(root, MakeElement("a", "ta", {"id", "1"}));
    // Adopt returns the child it was given, so nested calls go down one level: a1 is put under a,
    // and a11 under a1.
    Adopt(Adopt(a, MakeElement("a1")), MakeElement("a11"));
    Adopt(root, MakeElement("b", nullptr, {"id", "2"}));
    Adopt(Adopt(root, MakeElement(nullptr, "loose")), MakeElement("x"));
    Adopt(Adopt(root, MakeElement("c", "tc")), MakeElement("c1"));
    return root;
}

// Square brackets hold attributes, round ones the text and braces the children; a dash is an
// element without a tag.
const char kSample[] = "r{a[id=1](ta){a1{a11}},b[id=2],-(loose){x},c(tc){c1}}";
// A copy of it: the element without a tag gains an empty one.
const char kSampleCopy[] = "r{a[id=1](ta){a1{a11}},b[id=2],?(loose){x},c(tc){c1}}";

// Describe, blind to whether an element without a name has an empty tag.
std::string DescribeNames(const QJXMLElement* element) {
    std::string out = Describe(element);
    // After a removal under memory failure the untagged child may be the original, shown as -, or
    // a copy, shown as ?, depending on which request failed. Mapping both to a dash lets one
    // expected string serve each round.
    std::replace(out.begin(), out.end(), '?', '-');
    return out;
}

TEST_F(ElementTest, NewElementIsEmpty) {
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    EXPECT_EQ(element->children, nullptr);
    EXPECT_EQ(element->tag, nullptr);
    EXPECT_EQ(element->text, nullptr);
    EXPECT_EQ(element->textLen, 0);
    EXPECT_EQ(element->GetName(), nullptr);
    EXPECT_EQ(element->GetChildCount(), 0);
    EXPECT_EQ(element->GetChild(0), nullptr);
    EXPECT_EQ(element->GetParent(), nullptr);
    EXPECT_EQ(element->GetAttributeValue("a"), nullptr);
    EXPECT_EQ(element->GetAttributeNameAt(0), nullptr);
    EXPECT_EQ(element->GetAttributeValueAt(0), nullptr);
    EXPECT_EQ(element->HasAttribute("a"), 0);
    // RemoveChildren reports 1 even when there is nothing to remove, whereas RemoveChild reports 0
    // when no child is at the index.
    EXPECT_EQ(element->RemoveChildren(nullptr), 1);
    EXPECT_EQ(element->RemoveChildren("a"), 1);
    EXPECT_EQ(element->RemoveChild(0), 0);
    EXPECT_EQ(Describe(element), "-");
    DeleteQJXMLElement(element);
}

// Each row makes two independent lookups on the same element: by index, giving nameAt and valueAt,
// and by name, giving value and has.
struct AttributeCase {
    int index;
    const char* name;  // also the name looked up
    const char* nameAt;
    const char* valueAt;
    const char* value;
    unsigned char has;
};

void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.index << " " << Show(c.name); }

class ForwardingTest : public ElementTest, public testing::WithParamInterface<AttributeCase> {};

TEST_P(ForwardingTest, AsksTheTag) {
    const AttributeCase& c = GetParam();
    // The list runs name, value, name, value, so the element has a=1 at index 0 and b=2 at index
    // 1. Index 2 is the first past the end, and the A paired with it in the table misses because
    // names are compared exactly.
    QJXMLElement* element = MakeElement("e", nullptr, {"a", "1", "b", "2"});
    EXPECT_EQ(Show(element->GetAttributeNameAt(c.index)), Show(c.nameAt));
    EXPECT_EQ(Show(element->GetAttributeValueAt(c.index)), Show(c.valueAt));
    EXPECT_EQ(Show(element->GetAttributeValue(c.name)), Show(c.value));
    EXPECT_EQ(element->HasAttribute(c.name), c.has);
    DeleteQJXMLElement(element);
}

// Unlike the tag, the element gives null for a negative index.
INSTANTIATE_TEST_SUITE_P(TwoAttributes, ForwardingTest,
                         testing::Values(AttributeCase{-1, nullptr, nullptr, nullptr, nullptr, 0},
                                         AttributeCase{0, "a", "a", "1", "1", 1},
                                         AttributeCase{1, "b", "b", "2", "2", 1},
                                         AttributeCase{2, "A", nullptr, nullptr, nullptr, 0}));

TEST_F(ElementTest, AddChildAdoptsTheObjectItself) {
    QJXMLElement* element = MakeElement("p");
    QJXMLElement* child = MakeElement("c");
    EXPECT_EQ(element->AddChild(child), 1);
    EXPECT_EQ(element->GetChildCount(), 1);
    // The child is the same object, not a copy, so the element owns it from here on and the single
    // delete below releases both.
    EXPECT_EQ(element->GetChild(0), child);
    EXPECT_EQ(child->GetParent(), element);
    EXPECT_EQ(element->AddChild(nullptr), 0);
    EXPECT_EQ(element->GetChildCount(), 1);
    DeleteQJXMLElement(element);
}

// Adoptions that would leave a child in two trees, or close a loop, are
// refused with 0, and every tree involved stays as it was.
struct RefusedAdoption {
    const char* title;
    // From the sample tree and a loose element: the one that adopts, and the
    // one it is given.
    QJXMLElement* (*adopter)(QJXMLElement* sample, QJXMLElement* loose);
    // Functions are used because the table is written before any tree exists; each test builds its
    // own trees and then asks these to pick the elements.
    QJXMLElement* (*child)(QJXMLElement* sample, QJXMLElement* loose);
};

void PrintTo(const RefusedAdoption& c, std::ostream* os) { *os << c.title; }

class RefusedAdoptionTest : public ElementTest, public testing::WithParamInterface<RefusedAdoption> {};

TEST_P(RefusedAdoptionTest, ReturnsZeroAndChangesNothing) {
    QJXMLElement* sample = SampleTree();
    QJXMLElement* loose = MakeElement("l");
    // The loose element has a child of its own, so that it can also be offered to a descendant.
    Adopt(loose, MakeElement("m"));
    QJXMLElement* adopter = GetParam().adopter(sample, loose);
    QJXMLElement* child = GetParam().child(sample, loose);
    EXPECT_EQ(adopter->AddChild(child), 0);
    EXPECT_EQ(Describe(sample), kSample);
    EXPECT_EQ(Describe(loose), "l{m}");
    // Describe follows children downwards, so a parent pointer changed before the refusal would go
    // unnoticed without these checks. The two roots must also still have no parent.
    EXPECT_TRUE(ParentsLinked(sample));
    EXPECT_TRUE(ParentsLinked(loose));
    EXPECT_EQ(sample->GetParent(), nullptr);
    EXPECT_EQ(loose->GetParent(), nullptr);
    // Each tree still owns its elements alone, which is why both are deleted. Had the refused
    // child been linked into a second tree, it would be released twice.
    DeleteQJXMLElement(loose);
    DeleteQJXMLElement(sample);
}

QJXMLElement* Root(QJXMLElement* sample, QJXMLElement*) { return sample; }
// The path is r, a, a1, a11, the deepest level of the sample tree.
QJXMLElement* Deepest(QJXMLElement* sample, QJXMLElement*) { return sample->GetChild(0)->GetChild(0)->GetChild(0); }
QJXMLElement* Loose(QJXMLElement*, QJXMLElement* loose) { return loose; }
QJXMLElement* LooseChild(QJXMLElement*, QJXMLElement* loose) { return loose->GetChild(0); }
QJXMLElement* NoChild(QJXMLElement*, QJXMLElement*) { return nullptr; }
QJXMLElement* AChild(QJXMLElement* sample, QJXMLElement*) { return sample->GetChild(0); }
// Child 1 is b, which has no children, so its refusals cannot come from a search below the child.
QJXMLElement* ALeaf(QJXMLElement* sample, QJXMLElement*) { return sample->GetChild(1); }

// Two different grounds are covered. AChild and ALeaf already have a parent; Root and Loose have
// none, so as children they can be refused just for being the adopter itself or one of its
// ancestors.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RefusedAdoptionTest,
    testing::Values(RefusedAdoption{"null", Root, NoChild}, RefusedAdoption{"itself", Root, Root},
                    RefusedAdoption{"itself, a leaf", ALeaf, ALeaf},
                    RefusedAdoption{"a child of another tree", Loose, AChild},
                    RefusedAdoption{"a leaf of another tree", Loose, ALeaf},
                    RefusedAdoption{"its own child", Root, AChild},
                    RefusedAdoption{"its root, from the deepest level", Deepest, Root},
                    RefusedAdoption{"its parent", LooseChild, Loose}));

// A loop closed through the root is refused also when the child's subtree
// is deep: the loop is found by the walk up from the adopter.
TEST_F(ElementTest, AddChildRefusesTheRootOfADeepChain) {
    QJXMLElement* root = MakeElement("a");
    QJXMLElement* bottom = root;
    for (int i = 0; i < 1000; ++i) bottom = Adopt(bottom, MakeElement("a"));
    EXPECT_EQ(bottom->AddChild(root), 0);
    EXPECT_EQ(bottom->GetChildCount(), 0);
    EXPECT_EQ(root->GetParent(), nullptr);
    // Depth counts the root as 1, so after 1000 adoptions the bottom element is at 1001. The
    // refused call must not have changed that.
    EXPECT_EQ(Depth(bottom), 1001);
    DeleteQJXMLElement(root);
}

TEST_F(ElementTest, AppendChildStoresACopy) {
    QJXMLElement* tree = SampleTree();
    QJXMLElement* source = tree->GetChild(0);
    QJXMLElement* element = MakeElement("e");
    Adopt(element, MakeElement("first"));
    QJXMLElement* appended = element->AppendChild(source);
    ASSERT_NE(appended, nullptr);
    EXPECT_NE(appended, source);
    EXPECT_EQ(element->GetChild(1), appended);
    EXPECT_EQ(appended->GetParent(), element);
    EXPECT_TRUE(ParentsLinked(element));
    // The texts are equal because each element in this subtree has a tag; an untagged one would
    // read ? in the copy.
    EXPECT_EQ(Describe(appended), Describe(source));
    EXPECT_EQ(source->GetParent(), tree);
    EXPECT_EQ(Describe(tree), kSample);
    // The source tree is deleted before the copy is described again, so a block shared between
    // them would no longer be valid at that point.
    DeleteQJXMLElement(tree);
    EXPECT_EQ(Describe(element), "e{first,a[id=1](ta){a1{a11}}}");
    DeleteQJXMLElement(element);
}

TEST_F(ElementTest, AppendChildOfNothingAddsAnEmptyElement) {
    QJXMLElement* element = MakeElement("e");
    QJXMLElement* appended = element->AppendChild(nullptr);
    ASSERT_NE(appended, nullptr);
    // A null source gives a bare element without even a tag, unlike a copy of an untagged element,
    // which gains one. AddChild differs again and refuses null.
    EXPECT_EQ(appended->tag, nullptr);
    EXPECT_EQ(appended->GetName(), nullptr);
    EXPECT_EQ(appended->text, nullptr);
    EXPECT_EQ(appended->GetChildCount(), 0);
    EXPECT_EQ(appended->GetParent(), element);
    DeleteQJXMLElement(element);
}

struct InsertCase {
    int index;
    const char* after;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << "insert at " << c.index; }

class InsertTest : public ElementTest, public testing::WithParamInterface<InsertCase> {};

// A negative index counts as 0 and one beyond the end as the number of children: with two
// children, -3 inserts at 0 and 99 at 2.
TEST_P(InsertTest, ClampsTheIndex) {
    QJXMLElement* element = MakeElement("e");
    QJXMLElement* a = Adopt(element, MakeElement("a"));
    QJXMLElement* b = Adopt(element, MakeElement("b"));
    QJXMLElement* source = MakeElement("x", "t");
    EXPECT_EQ(element->InsertChild(GetParam().index, source), 1);
    EXPECT_EQ(Describe(element), GetParam().after);
    std::vector<QJXMLElement*> children = Children(element);
    // The children already there must be the same objects, also when the insertion shifts them.
    // This differs from a removal, where later siblings become copies.
    EXPECT_NE(std::find(children.begin(), children.end(), a), children.end());
    EXPECT_NE(std::find(children.begin(), children.end(), b), children.end());
    EXPECT_EQ(std::find(children.begin(), children.end(), source), children.end());
    EXPECT_TRUE(ParentsLinked(element));
    // InsertChild stored a copy, so the source still belongs to the test and needs its own delete.
    DeleteQJXMLElement(source);
    DeleteQJXMLElement(element);
}

INSTANTIATE_TEST_SUITE_P(TwoChildren, InsertTest,
                         testing::Values(InsertCase{-3, "e{x(t),a,b}"}, InsertCase{0, "e{x(t),a,b}"},
                                         InsertCase{1, "e{a,x(t),b}"}, InsertCase{2, "e{a,b,x(t)}"},
                                         InsertCase{99, "e{a,b,x(t)}"}));

TEST_F(ElementTest, InsertChildOfNothingAddsAnEmptyElement) {
    QJXMLElement* element = MakeElement("e");
    Adopt(element, MakeElement("a"));
    EXPECT_EQ(element->InsertChild(0, nullptr), 1);
    EXPECT_EQ(Describe(element), "e{-,a}");
    DeleteQJXMLElement(element);
}

// The copy has to be complete before it is linked in. Otherwise copying an element into itself
// would meet the new child while still going through the children.
TEST_F(ElementTest, InsertingAnElementIntoItselfCopiesItsStateBefore) {
    QJXMLElement* element = SampleTree();
    EXPECT_EQ(element->InsertChild(0, element), 1);
    EXPECT_EQ(Describe(element->GetChild(0)), kSampleCopy);
    // The four children of the sample plus the inserted copy make five, while the copy itself has
    // the four from before.
    EXPECT_EQ(element->GetChildCount(), 5);
    // Child 1 is the former first child a, moved up by the insertion, so here the source is the
    // parent of the receiver. The appended copy has five children, among them the copy inserted
    // earlier.
    QJXMLElement* appended = element->GetChild(1)->AppendChild(element);
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->GetChildCount(), 5);
    EXPECT_EQ(Describe(appended->GetChild(0)), kSampleCopy);
    EXPECT_TRUE(ParentsLinked(element));
    DeleteQJXMLElement(element);
}

TEST_F(ElementTest, IndexesOutOfRangeChangeNothing) {
    QJXMLElement* element = SampleTree();
    // The sample root has four children at 0 to 3, so 4 is the nearest index past the end and -1
    // the nearest before the start.
    for (int index : {-1, 4, 5, -100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(element->GetChild(index), nullptr);
        EXPECT_EQ(element->RemoveChild(index), 0);
    }
    EXPECT_EQ(Describe(element), kSample);
    DeleteQJXMLElement(element);
}

// Removals: children before the first removed position stay the same
// objects; every remaining child after it is a copy (a new object, made while
// the original still lived) whose parent is the element and whose own
// children have the copy as their parent.
struct RemovalCase {
    const char* title;
    std::vector<const char*> names;  // null: a child without a tag
    int index;                       // RemoveChild at this index, or kByName for RemoveChildren
    const char* name;                // for RemoveChildren
    unsigned char result;
    const char* after;
    std::vector<int> from;  // for each remaining child: its old position
    std::size_t kept;       // how many remaining children are the same objects
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.title; }

class RemovalTest : public ElementTest, public testing::WithParamInterface<RemovalCase> {};

// The value must differ from the indexes used in the table, because it selects RemoveChildren in
// place of RemoveChild.
constexpr int kByName = -2;

TEST_P(RemovalTest, MovesLaterSiblingsAsCopies) {
    const RemovalCase& c = GetParam();
    QJXMLElement* element = MakeElement("e");
    // The text t shows whether content came along with a moved child, and the grandchild g shows
    // whether the levels below were copied and linked as well.
    for (const char* name : c.names) Adopt(Adopt(element, MakeElement(name, "t")), MakeElement("g"));
    std::vector<QJXMLElement*> before = Children(element);
    unsigned char result = c.index == kByName ? element->RemoveChildren(c.name) : element->RemoveChild(c.index);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Describe(element), c.after);
    std::vector<QJXMLElement*> after = Children(element);
    ASSERT_EQ(after.size(), c.from.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        QJXMLElement* original = before[static_cast<std::size_t>(c.from[i])];
        // Removing b from a, b, c, b gives from {0, 2} and kept 1: the first survivor must be the
        // old a, the second must not be the old c. Just the addresses are compared, as the
        // original c has been released; it was alive when its copy was made, so the two addresses
        // cannot coincide.
        EXPECT_EQ(after[i] == original, i < c.kept);
        // The levels are e, the child and g, so the depth is 3 when the copy's child leads up
        // through the copy to the element.
        EXPECT_EQ(Depth(after[i]->GetChild(0)), 3);
    }
    EXPECT_TRUE(ParentsLinked(element));
    // Removing the last child also gives up the child array, bringing the pointer back to the null
    // of a new element.
    if (after.empty()) {
        EXPECT_EQ(element->children, nullptr);
    }
    DeleteQJXMLElement(element);
}

// A name that matches nothing still reports 1, and kept then equals the number of children, as
// nothing was moved. Removing the last of three moves nothing either, so both others stay the same
// objects. The empty name matches a child whose name is empty, which is different from a child
// without a tag.
INSTANTIATE_TEST_SUITE_P(
    Children, RemovalTest,
    testing::Values(
        RemovalCase{"by name b of a b c b", {"a", "b", "c", "b"}, kByName, "b", 1, "e{a(t){g},c(t){g}}", {0, 2}, 1},
        RemovalCase{"by name differing in case", {"a", "b"}, kByName, "B", 1, "e{a(t){g},b(t){g}}", {0, 1}, 2},
        RemovalCase{"by name, none matches", {"a", "b"}, kByName, "x", 1, "e{a(t){g},b(t){g}}", {0, 1}, 2},
        RemovalCase{"all, with and without names", {"a", nullptr, "b"}, kByName, nullptr, 1, "e", {}, 0},
        // the moved copy of a child without a tag has an empty tag
        RemovalCase{"by name never removes a nameless child", {nullptr, "a", nullptr}, kByName, "a", 1,
                    "e{-(t){g},?(t){g}}", {0, 2}, 1},
        RemovalCase{"by the empty name", {"", "a"}, kByName, "", 1, "e{a(t){g}}", {1}, 0},
        RemovalCase{"by name, every child", {"a", "a"}, kByName, "a", 1, "e", {}, 0},
        RemovalCase{"first of three", {"a", "b", "c"}, 0, nullptr, 1, "e{b(t){g},c(t){g}}", {1, 2}, 0},
        RemovalCase{"middle of three", {"a", "b", "c"}, 1, nullptr, 1, "e{a(t){g},c(t){g}}", {0, 2}, 1},
        RemovalCase{"last of three", {"a", "b", "c"}, 2, nullptr, 1, "e{a(t){g},b(t){g}}", {0, 1}, 2},
        RemovalCase{"the only child", {"a"}, 0, nullptr, 1, "e", {}, 0},
        RemovalCase{"index past the end", {"a"}, 1, nullptr, 0, "e{a(t){g}}", {0}, 1}));

// The name asked for may be a removed child's own name block: every child is
// judged before any is destroyed, so the later ones are still compared.
TEST_F(ElementTest, RemoveChildrenByTheNameOfOneOfThem) {
    QJXMLElement* element = MakeElement("e");
    for (const char* name : {"b", "c", "b", "b"}) Adopt(element, MakeElement(name));
    QJXMLElement* c = element->GetChild(1);
    // The argument is the name block of child 0, which this very call removes along with two later
    // children of the same name.
    EXPECT_EQ(element->RemoveChildren(element->GetChild(0)->GetName()), 1);
    ASSERT_EQ(element->GetChildCount(), 1);
    EXPECT_STREQ(element->GetChild(0)->GetName(), "c");
    // The survivor stood behind a removed child, so it is a copy; the old pointer serves for its
    // address alone and may not be followed.
    EXPECT_NE(element->GetChild(0), c);
    EXPECT_EQ(element->RemoveChildren(element->GetChild(0)->GetName()), 1);
    EXPECT_EQ(element->GetChildCount(), 0);
    DeleteQJXMLElement(element);
}

TEST_F(ElementTest, MovedSubtreesKeepTheirDepths) {
    QJXMLElement* tree = SampleTree();
    tree->RemoveChild(0);
    // With a gone the children are b, the untagged one and c, so c is now at index 2.
    QJXMLElement* c = tree->GetChild(2);
    EXPECT_EQ(Describe(c), "c(tc){c1}");
    EXPECT_EQ(c->GetParent(), tree);
    EXPECT_EQ(Depth(c->GetChild(0)), 3);
    EXPECT_EQ(Depth(tree->GetChild(1)->GetChild(0)), 3);
    DeleteQJXMLElement(tree);
}

struct CopyCase {
    const char* title;
    bool tagged;
    const char* text;
    const char* copied;  // Describe of the copy
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.title; }

class CopyTest : public ElementTest, public testing::WithParamInterface<CopyCase> {};

// A copy always has a tag, and an empty text is not copied.
TEST_P(CopyTest, NormalisesTagAndText) {
    QJXMLElement* source = MakeElement(GetParam().tagged ? "s" : nullptr, GetParam().text);
    QJXMLElement* copy = CreateQJXMLElement(source);
    EXPECT_EQ(Describe(copy), GetParam().copied);
    ASSERT_NE(copy->tag, nullptr);
    // The flag is 0 in the copy also when the source had no tag to take it from.
    EXPECT_EQ(copy->tag->selfClosing, 0);
    EXPECT_EQ(copy->textLen, GetParam().text ? static_cast<int>(std::string(GetParam().text).size()) : 0);
    DeleteQJXMLElement(source);
    DeleteQJXMLElement(copy);
}

INSTANTIATE_TEST_SUITE_P(Sources, CopyTest,
                         testing::Values(CopyCase{"no tag", false, nullptr, "?"},
                                         CopyCase{"no tag, text", false, "t", "?(t)"},
                                         CopyCase{"empty text", true, "", "s"},
                                         CopyCase{"text", true, "abc", "s(abc)"}));

TEST_F(ElementTest, CopyOfEmbeddedTextStopsAtItsFirstNul) {
    QJXMLElement* source = MakeElement("s", "abc");
    // The write bypasses SetText, so the source's textLen does not change. The copy takes its
    // length from the terminated text: "abc" with a NUL at index 1 gives "a" and 1.
    source->text[1] = '\0';  // a parsed text can hold a NUL from a character reference
    QJXMLElement* copy = CreateQJXMLElement(source);
    EXPECT_STREQ(copy->text, "a");
    EXPECT_EQ(copy->textLen, 1);
    DeleteQJXMLElement(source);
    DeleteQJXMLElement(copy);
}

TEST_F(ElementTest, DeepCopyOfAChildIsAnIndependentRoot) {
    QJXMLElement* tree = SampleTree();
    QJXMLElement* source = tree->GetChild(0);
    // Describe does not show this flag, so it is set here and compared separately on the copy.
    source->tag->SetSelfClosing(1);
    QJXMLElement* copy = CreateQJXMLElement(source);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(Describe(copy), "a[id=1](ta){a1{a11}}");
    EXPECT_EQ(copy->tag->selfClosing, 1);
    EXPECT_TRUE(ParentsLinked(copy));
    EXPECT_NE(copy->tag, source->tag);
    EXPECT_NE(copy->text, source->text);
    EXPECT_NE(copy->children, source->children);
    EXPECT_NE(copy->GetChild(0), source->GetChild(0));
    // Attribute, text and a deeper level of the copy are changed in turn, and the source tree must
    // not show any of it. The reverse follows: the source loses a child and its attribute while
    // the copy keeps its own.
    copy->tag->SetAttribute("id", "9");
    copy->SetText("changed");
    copy->GetChild(0)->AppendChild(nullptr);
    EXPECT_EQ(Describe(tree), kSample);
    source->RemoveChild(0);
    // Null asks for no particular name and removes what the tag has, here id=1, so the element
    // later reads a(ta).
    source->tag->RemoveAttribute(nullptr);
    EXPECT_EQ(Describe(copy), "a[id=9](changed){a1{a11,-}}");
    DeleteQJXMLElement(copy);
    // The source is described once more after the copy is gone, which would fail if deleting the
    // copy had released something of the tree.
    EXPECT_EQ(Describe(tree), "r{a(ta),b[id=2],-(loose){x},c(tc){c1}}");
    DeleteQJXMLElement(tree);
}

TEST_F(ElementTest, DeepCopyOfATreeIsEqual) {
    QJXMLElement* tree = SampleTree();
    QJXMLElement* copy = CreateQJXMLElement(tree);
    // the nameless child gains an empty tag in the copy
    EXPECT_EQ(Describe(copy), kSampleCopy);
    // The original goes first, so a parent pointer in the copy that still led into it could not
    // pass the check below.
    DeleteQJXMLElement(tree);
    EXPECT_TRUE(ParentsLinked(copy));
    DeleteQJXMLElement(copy);
}

struct TextCase {
    const char* text;
    int textLen;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << Show(c.text); }

class SetTextTest : public ElementTest, public testing::WithParamInterface<TextCase> {};

// The text is stored as given, without decoding: " &amp; <x/> " keeps its 12 characters, entity,
// markup and outer spaces included. The child added beforehand must survive, as setting the text
// does not concern the children.
TEST_P(SetTextTest, CopiesTheTextUnchanged) {
    QJXMLElement* element = MakeElement("e", "old");
    Adopt(element, MakeElement("c"));
    element->SetText(GetParam().text);
    EXPECT_EQ(Show(element->text), Show(GetParam().text));
    EXPECT_EQ(element->textLen, GetParam().textLen);
    if (GetParam().text) {
        EXPECT_NE(element->text, GetParam().text);
    }
    EXPECT_EQ(element->GetChildCount(), 1);
    DeleteQJXMLElement(element);
}

INSTANTIATE_TEST_SUITE_P(Texts, SetTextTest,
                         testing::Values(TextCase{"abc", 3}, TextCase{"", 0}, TextCase{nullptr, 0},
                                         TextCase{" &amp; <x/> ", 12}));

TEST_F(ElementTest, TextMaySetFromItsOwnBlock) {
    QJXMLElement* element = MakeElement("e", "head tail");
    // The argument lies inside the element's own text, 5 characters in, just after "head ". The
    // copy must be made before the old block is released.
    element->SetText(element->text + 5);
    EXPECT_STREQ(element->text, "tail");
    EXPECT_EQ(element->textLen, 4);
    DeleteQJXMLElement(element);
}

TEST_F(ElementTest, DestroyReleasesTheWholeTree) {
    long before = LiveBlocks();
    QJXMLElement* tree = SampleTree();
    EXPECT_GT(LiveBlocks(), before);
    // Destroy returns the address it was called on; the test compares it without following it and
    // makes no further delete, since the tree is gone.
    EXPECT_EQ(tree->Destroy(1), tree);
}

// A chain of a million levels, built by hand: the copy and the destruction
// loop over it, and the destruction needs no memory at all, even when the
// element deleted is still held by a parent, as a child is while its
// parent's destruction reaches it.
int LevelsOf(const QJXMLElement* root) {
    // Follows the first child at each level, which is enough for a chain. The root counts as one
    // level and null gives 0.
    int levels = 0;
    for (; root; root = root->GetChild(0)) ++levels;
    return levels;
}

TEST_F(ElementTest, AMillionLevelsCopyAndReleaseWithoutMemoryForAWorkList) {
    const int depth = 1000000;
    QJXMLElement* root = MakeElement("r", "t");
    QJXMLElement* deepest = root;
    for (int i = 1; i < depth; ++i) {
        QJXMLElement* child = MakeElement("c");
        ASSERT_EQ(deepest->AddChild(child), 1);
        deepest = child;
    }
    // The copy starts at the second level, so it has 999999 levels. Its source has a parent, but
    // the copy is a root of its own.
    QJXMLElement* copy = CreateQJXMLElement(root->GetChild(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(LevelsOf(copy), depth - 1);
    {
        // Memory requests fail until the end of this block, so the deletes and the removal inside
        // it must manage without any.
        qjxml::test::ScopedAllocationFailure fail(1, true);
        DeleteQJXMLElement(copy);
        QJXMLElement* middle = root;
        for (int i = 0; i < depth / 2; ++i) middle = middle->GetChild(0);
        // Half a million steps down from the root is level 500001. Removing that element through
        // its parent releases the lower half while the parent still holds it, and leaves the
        // 500000 levels counted next.
        EXPECT_EQ(middle->GetParent()->RemoveChild(0), 1);
        EXPECT_EQ(LevelsOf(root), depth / 2);
        DeleteQJXMLElement(root);
    }
}

// Out of memory. Chosen outcomes: AddChild, AppendChild and InsertChild
// change nothing; a deep copy leaves nothing allocated; a removal that cannot
// copy a later sibling moves that sibling itself; a failed shrink of the
// child array keeps the larger block; SetText keeps the old text.
TEST_F(ElementTest, AddChildWithoutMemoryChangesNothing) {
    QJXMLElement* element = SampleTree();
    QJXMLElement* child = MakeElement("n");
    EXPECT_TRUE(FailsAt(1, [&] { EXPECT_EQ(element->AddChild(child), 0); }));
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(Describe(element), kSample);
    // The refused child still belongs to the test and is deleted separately from the tree.
    DeleteQJXMLElement(child);
    DeleteQJXMLElement(element);
}

TEST_F(ElementTest, InsertionWithoutMemoryChangesNothing) {
    for (bool append : {true, false}) {
        bool hit = true;
        // As n grows, each request of the operation fails once; the first round in which none is
        // hit must succeed and ends the loop. The element is its own source here, so a half-made
        // copy left in the tree would show in its description.
        for (long n = 1; hit; ++n) {
            SCOPED_TRACE(testing::Message() << (append ? "append " : "insert ") << n);
            QJXMLElement* element = SampleTree();
            std::vector<QJXMLElement*> before = Children(element);
            bool stored = false;
            hit = FailsAt(n, [&] {
                stored = append ? element->AppendChild(element) != nullptr : element->InsertChild(1, element) != 0;
            });
            EXPECT_EQ(stored, !hit);
            if (hit) {
                EXPECT_EQ(Describe(element), kSample);
                // Equal descriptions are not enough: the children must also be the same objects in
                // the same order after a failure.
                EXPECT_EQ(Children(element), before);
            } else {
                // The new copy stands at 4 when appended behind the four children, and at 1 when
                // inserted there.
                EXPECT_EQ(Describe(element->GetChild(append ? 4 : 1)), kSampleCopy);
            }
            DeleteQJXMLElement(element);
        }
    }
}

TEST_F(ElementTest, DeepCopyWithoutMemoryLeavesNothing) {
    QJXMLElement* tree = SampleTree();
    qjxml::test::ExpectFailedCopiesLeaveNothing([&] { return CreateQJXMLElement(tree); }, [](QJXMLElement* copy) {
        EXPECT_EQ(Describe(copy), kSampleCopy);
        DeleteQJXMLElement(copy);
    });
    DeleteQJXMLElement(tree);
}

TEST_F(ElementTest, RemovalWithoutMemoryLosesNoSibling) {
    // The strings are indexed by byName: the first is the tree after removing child 0, the second
    // after removing the children named b.
    const char* expected[] = {"r{b[id=2],-(loose){x},c(tc){c1}}", "r{a[id=1](ta){a1{a11}},-(loose){x},c(tc){c1}}"};
    for (bool byName : {false, true}) {
        bool hit = true;
        for (long n = 1; hit; ++n) {
            SCOPED_TRACE(testing::Message() << (byName ? "by name " : "by index ") << n);
            QJXMLElement* element = SampleTree();
            // A removal reports 1 whether or not memory ran out, because it can fall back on
            // moving the siblings themselves.
            hit = FailsAt(n, [&] { EXPECT_EQ(byName ? element->RemoveChildren("b") : element->RemoveChild(0), 1); });
            EXPECT_EQ(DescribeNames(element), expected[byName]);
            EXPECT_TRUE(ParentsLinked(element));
            DeleteQJXMLElement(element);
        }
    }
}

TEST_F(ElementTest, RemovalWithNoMemoryAtAllMovesTheSiblingsThemselves) {
    QJXMLElement* element = SampleTree();
    std::vector<QJXMLElement*> before = Children(element);
    {
        qjxml::test::ScopedAllocationFailure fail(1, true);
        // Removing b leaves two later siblings to move, and neither can be copied.
        EXPECT_EQ(element->RemoveChild(1), 1);
    }
    // The survivors are the very objects noted before, at old positions 0, 2 and 3. With memory
    // available the last two would have been copies.
    EXPECT_EQ(Children(element), (std::vector<QJXMLElement*>{before[0], before[2], before[3]}));
    EXPECT_EQ(element->GetChildCount(), 3);
    EXPECT_TRUE(ParentsLinked(element));
    DeleteQJXMLElement(element);
}

TEST_F(ElementTest, SetTextWithoutMemoryKeepsTheOldText) {
    QJXMLElement* element = MakeElement("e", "old");
    EXPECT_TRUE(FailsAt(1, [&] { element->SetText("a longer text"); }));
    EXPECT_STREQ(element->text, "old");
    // Text and length have to stay in step: after the failed call they are still "old" and 3, with
    // nothing taken from the longer text.
    EXPECT_EQ(element->textLen, 3);
    DeleteQJXMLElement(element);
}

}  // namespace
