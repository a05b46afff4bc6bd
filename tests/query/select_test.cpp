/*
 * Runs Select over small trees built by hand and compares the flag it returns and the ids it
 * lists, in order, with expected text. The table cases share one tree; the later tests build their
 * own for childless roots, nameless children, exact names and array growth. The last tests mix in
 * elements and attributes implemented outside the library, whose virtual operations the walk must
 * call and which may change the tree during it. Lists hold pointers into a tree, so they are read
 * while it still stands.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "query_trees.h"
#include "support/host_objects.h"
#include "support/test_memory.h"

namespace {

using namespace query_test;

// root (named a)
//   a id=1 n=3
//   b id=2 n=1
//     a id=4 n=2
//       c id=5
//   a id=3 n=2
class SelectFixture : public testing::Test {
protected:
    // The ids are numbered by level, not in document order: a deep walk meets 1, 2, 4, 5, 3, so an
    // expected "1,4,3" tells it from a walk that goes level by level.
    SelectFixture() {
        AddChild(root.get(), "a", {{"id", "1"}, {"n", "3"}});
        QJXMLElement* b = AddChild(root.get(), "b", {{"id", "2"}, {"n", "1"}});
        QJXMLElement* grandchild = AddChild(b, "a", {{"id", "4"}, {"n", "2"}});
        AddChild(grandchild, "c", {{"id", "5"}}, "deep");
        AddChild(root.get(), "a", {{"id", "3"}, {"n", "2"}});
    }
    // These initializers run before the constructor's body, which hangs the children on root. The
    // list, declared last, is destroyed first.
    ElementPtr root = NewRoot("a", {{"id", "0"}});
    ListPtr list = NewList();
};

class Selects : public SelectFixture, public testing::WithParamInterface<SelectCase> {};

TEST_P(Selects, TheMatchingElements) {
    const SelectCase& c = GetParam();
    EXPECT_EQ(list->Select(c.pattern, root.get(), c.recursive, c.condition, c.key), c.flag);
    EXPECT_EQ(Listed(*list), c.ids);
}

// With "*" deep, "attrib.n" and key n, the walk admits 1 (n=3), 2 (n=1), 4 (n=2) and 3 (n=2);
// sorted this is 2,4,3,1, with the equal 4 and 3 in the order the walk meets them. Under "n DESC"
// element 5 comes last because it has no n. For children, "foo" and "value='x'" filter nothing,
// while the unquoted 5 in "attrib.id.value=5" makes the Select fail. Brackets form no character
// class, so "[ab]" finds neither a nor b.
INSTANTIATE_TEST_SUITE_P(
    Trees, Selects,
    testing::Values(
        SelectCase{"a", 0, nullptr, nullptr, "1,3", 1}, SelectCase{"a", 1, nullptr, nullptr, "1,4,3", 1},
        SelectCase{"*", 1, nullptr, nullptr, "1,2,4,5,3", 1}, SelectCase{"*", 0, nullptr, nullptr, "1,2,3", 1},
        SelectCase{"a", 0, "foo", nullptr, "1,3", 1}, SelectCase{"a", 0, "value='x'", nullptr, "1,3", 1},
        SelectCase{"*", 0, "attrib.id.value='2'", nullptr, "2", 1},
        SelectCase{"*", 0, "attrib.id.value>'1'", nullptr, "2,3", 1}, SelectCase{"*", 1, "attrib.n", "n", "2,4,3,1", 1},
        SelectCase{"*", 1, nullptr, "n DESC", "1,4,3,2,5", 1}, SelectCase{"[ab]", 1, nullptr, nullptr, "", 0},
        SelectCase{"it'em", 1, nullptr, nullptr, "", 0}, SelectCase{"a", 1, "attrib.id.value='4'", nullptr, "4", 1},
        SelectCase{"c", 1, "body.text='d*'", nullptr, "5", 1}, SelectCase{"a", 0, "attrib.id.value=5", nullptr, "", 0},
        SelectCase{"a", 0, "attrib.a*.value='b*'", nullptr, "", 0}, SelectCase{"\\a", 0, nullptr, nullptr, "1,3", 1},
        SelectCase{"\\a*", 1, nullptr, nullptr, "1,4,3", 1}));

TEST_F(SelectFixture, ASecondSelectReplacesTheFirst) {
    list->Select("a", root.get(), 0, nullptr, nullptr);
    EXPECT_EQ(list->Select("b", root.get(), 0, nullptr, nullptr), 1);
    EXPECT_EQ(Listed(*list), "2");
}

// A null pattern is refused while the old list is intact, so 1,3 stays; a null root and a
// malformed condition leave the list empty. It is filled again before the last case so that the
// count of 0 there proves a clearing.
TEST_F(SelectFixture, FailuresBeforeAndAfterTheListIsCleared) {
    list->Select("a", root.get(), 0, nullptr, nullptr);
    EXPECT_EQ(list->Select(nullptr, root.get(), 0, nullptr, nullptr), 0);
    EXPECT_EQ(Listed(*list), "1,3");
    EXPECT_EQ(list->Select("a", nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(list->GetCount(), 0);
    list->Select("a", root.get(), 0, nullptr, nullptr);
    EXPECT_EQ(list->Select("a", root.get(), 0, "attrib.id.value=5", nullptr), 0);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(SelectFixture, NoMemoryForTheConditionLeavesTheListEmpty) {
    const std::string condition = "attrib.id.value='" + std::string(100, '1') + "'";
    list->Select("a", root.get(), 0, nullptr, nullptr);
    // Counted after the first Select, so that the list's array is among the live blocks.
    long live = qjxml::test::LiveBlocks();
    {
        qjxml::test::ScopedAllocationFailure fail(1);
        EXPECT_EQ(list->Select("a", root.get(), 0, condition.c_str(), nullptr), 0);
    }
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(qjxml::test::LiveBlocks(), live - 1);  // only the list's array went
    // With memory back, the condition is split but matches no id, so again no array is made, and a
    // work string left behind would show as one block too many.
    EXPECT_EQ(list->Select("a", root.get(), 1, condition.c_str(), nullptr), 0);
    EXPECT_EQ(qjxml::test::LiveBlocks(), live - 1);  // the work strings are released
}

TEST_F(SelectFixture, NoMemoryForOneAdditionGoesOnWithTheNext) {
    // The request that fails is for the list's array, made when child 1 is added. Child 2 asks
    // again and gets it, so the flag is 1 although a matching element is absent.
    qjxml::test::ScopedAllocationFailure fail(1);
    EXPECT_EQ(list->Select("*", root.get(), 0, nullptr, nullptr), 1);
    EXPECT_EQ(Listed(*list), "2,3");
}

// Each Select leaves the count and the capacity that a cleared list given
// the same additions has, whatever array the list held before, and no array
// when nothing was listed.
TEST(Select, LeavesTheArrayOfAClearedListGivenTheSameAdditions) {
    ElementPtr root = NewRoot("r");
    // Two children are named a and 1999 b. Capacity grows by 2000, so the 2001 additions of "*"
    // need a second step, while those of b fit in the first.
    for (int i = 0; i < 2001; ++i) AddChild(root.get(), i < 2 ? "a" : "b");
    ListPtr list = NewList();
    struct Case {
        const char* pattern;
        int count;
        int capacity;
    } cases[] = {{"*", 2001, 4000}, {"a", 2, 2000}, {"x", 0, 0}, {"a", 2, 2000}, {"*", 2001, 4000}, {"b", 1999, 2000}};
    for (const Case& c : cases) {
        list->Select(c.pattern, root.get(), 0, nullptr, nullptr);
        EXPECT_EQ(list->GetCount(), c.count) << c.pattern;
        EXPECT_EQ(list->capacity, c.capacity) << c.pattern;
        EXPECT_EQ(list->items == nullptr, c.capacity == 0) << c.pattern;
    }
    ElementPtr leaf = NewRoot("r", {{"id", "0"}});
    EXPECT_EQ(list->Select("r", leaf.get(), 0, "attrib.*", nullptr), 1);
    EXPECT_EQ(list->capacity, 2000);
    EXPECT_EQ(list->Select("r", leaf.get(), 0, "attrib.x", nullptr), 0);
    EXPECT_EQ(list->capacity, 0);
}

// For a root without children the pattern plays no part: it is listed only if it satisfies a
// condition of a known form. With no condition, or one like "foo", the flag is 0.
TEST(Select, TheRootIsACandidateOnlyWithoutChildren) {
    ElementPtr root = NewRoot("r", {{"id", "0"}}, "text");
    ListPtr list = NewList();
    EXPECT_EQ(list->Select("nothing-like-r", root.get(), 0, "attrib.*", nullptr), 1);
    EXPECT_EQ(Listed(*list), "0");
    EXPECT_EQ(list->Select("r", root.get(), 1, "body.text='t*'", nullptr), 1);
    EXPECT_EQ(Listed(*list), "0");
    EXPECT_EQ(list->Select("r", root.get(), 0, nullptr, nullptr), 0);
    EXPECT_EQ(list->Select("r", root.get(), 0, "foo", nullptr), 0);
    EXPECT_EQ(list->Select("r", root.get(), 0, "value='x'", nullptr), 0);
    EXPECT_EQ(list->Select("r", root.get(), 0, "attrib.x", nullptr), 0);
    EXPECT_EQ(list->GetCount(), 0);
    AddChild(root.get(), "b");
    EXPECT_EQ(list->Select("r", root.get(), 1, "attrib.*", nullptr), 0);
    EXPECT_EQ(list->GetCount(), 0);
}

// A child without a name ends the visit of its parent's children; at the top
// level it also makes the flag 0.
TEST(Select, AChildWithoutANameStopsTheVisit) {
    struct Case {
        bool tagged;  // a tag without a name, or no tag at all
        unsigned char recursive;
    };
    for (Case c : {Case{false, 0}, Case{true, 0}, Case{false, 1}, Case{true, 1}}) {
        SCOPED_TRACE(std::string(c.tagged ? "tagged" : "untagged") + (c.recursive ? " deep" : ""));
        ElementPtr root = NewRoot("r");
        // The tree is a (1) holding a (2), then the nameless child holding a (3), then a (4). Both
        // 3 and 4 match by name, so either one in the list would mean that the walk went into or
        // past the nameless child.
        AddChild(AddChild(root.get(), "a", {{"id", "1"}}), "a", {{"id", "2"}});
        QJXMLElement* nameless = c.tagged ? AddChild(root.get(), nullptr) : root->AppendChild(nullptr);
        AddChild(nameless, "a", {{"id", "3"}});
        AddChild(root.get(), "a", {{"id", "4"}});
        ListPtr list = NewList();
        // The flag is 0 although elements are listed, so 0 does not imply an empty list.
        EXPECT_EQ(list->Select("a", root.get(), c.recursive, nullptr, nullptr), 0);
        EXPECT_EQ(Listed(*list), c.recursive ? "1,2" : "1");
    }
}

TEST(Select, ANamelessDescendantEndsOnlyItsSiblings) {
    ElementPtr root = NewRoot("r");
    QJXMLElement* a = AddChild(root.get(), "a", {{"id", "1"}});
    AddChild(a, "x", {{"id", "2"}});
    // The untagged child goes between x and y, so y (3) is cut off while the walk still reaches b
    // (4), the sibling of their parent.
    root->GetChild(0)->AppendChild(nullptr);
    AddChild(a, "y", {{"id", "3"}});
    AddChild(root.get(), "b", {{"id", "4"}});
    ListPtr list = NewList();
    EXPECT_EQ(list->Select("*", root.get(), 1, nullptr, nullptr), 1);
    EXPECT_EQ(Listed(*list), "1,2,4");
    EXPECT_EQ(list->Select("a", root.get(), 1, nullptr, nullptr), 1);  // the nameless grandchild leaves the flag
    EXPECT_EQ(Listed(*list), "1");
}

// Element and attribute names that differ from a plain pattern only in
// their length, or in one byte at the start, within a word, at a word's end
// or in the last, overlapping word, are not listed.
TEST(Select, APlainPatternListsOnlyTheEqualName) {
    const char* const names[] = {"a",         "ab",        "abc",       "abcd",      "abce",       "abcde",
                                 "abcdefgh",  "abcdefgz",  "abcdefghi", "xbcdefghi", "abcdxfghi",  "abcdefghx",
                                 "abcdefghij", "zbcdefghij"};
    ElementPtr root = NewRoot("r");
    for (std::size_t i = 0; i < std::size(names); ++i) {
        AddChild(root.get(), names[i], {{"id", std::to_string(i).c_str()}, {names[i], "v"}});
    }
    ListPtr list = NewList();
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(list->Select(names[i], root.get(), 1, nullptr, nullptr), 1);
        EXPECT_EQ(Listed(*list), std::to_string(i));
        // For "abc" this gives "attrib.abc.value='v'", tried on every child. Only child 2 has an
        // attribute of exactly that name; a match by prefix would also list "abcd".
        const std::string condition = std::string("attrib.") + names[i] + ".value='v'";
        EXPECT_EQ(list->Select("*", root.get(), 1, condition.c_str(), nullptr), 1);
        EXPECT_EQ(Listed(*list), std::to_string(i));
    }
}

TEST(Select, SortedMatchesStandInTheOrderOfTheirKey) {
    ElementPtr root = NewRoot("r");
    const char* values[] = {"7", "3", "9", "1", "5", "3"};
    for (int i = 0; i < 6; ++i) AddChild(root.get(), "e", {{"id", std::to_string(i).c_str()}, {"n", values[i]}});
    ListPtr list = NewList();
    list->Select("e", root.get(), 0, nullptr, "n");
    // Read back by n, not id: the value 3 occurs twice, and the test leaves open which of the two
    // stands first.
    EXPECT_EQ(Listed(*list, "n"), "1,3,3,5,7,9");
    list->Select("e", root.get(), 0, nullptr, "n DESC");
    EXPECT_EQ(Listed(*list, "n"), "9,7,5,3,3,1");
}

// A host's elements answer the walk only through their operations: their
// fields stay empty.
TEST(Select, WalksAHostsOwnElementsThroughTheirOperations) {
    qjxml::test::DestroyLog log;
    ElementPtr a = NewRoot("a", {{"id", "1"}});
    AddChild(a.get(), "a", {{"id", "2"}});
    qjxml::test::HostElement root("r", "", log, {{"id", "h0"}});
    auto* inner = new qjxml::test::HostElement("a", "", log, {{"id", "h1"}});
    inner->AddChild(new qjxml::test::HostElement("a", "", log, {{"id", "h2"}}));
    root.AddChild(a.release());
    root.AddChild(inner);
    ListPtr list = NewList();
    EXPECT_EQ(list->Select("a", &root, 1, nullptr, nullptr), 1);
    EXPECT_EQ(Listed(*list), "1,2,h1,h2");
    // The right ids alone would not show how they were found; the counters prove that the walk
    // called the host's operations.
    EXPECT_GT(inner->calls["GetChildCount"], 0);
    EXPECT_GT(inner->calls["GetName"], 0);
    root.Destroy(0);
}

// A host's element deep in the library's tree: the walk goes into it, into
// the library's elements below it, and back out to its own siblings and to
// the siblings of its parent, in document order.
TEST(Select, WalksOnAfterAHostsElementBelowTheRoot) {
    qjxml::test::DestroyLog log;
    ElementPtr root = NewRoot("r");
    QJXMLElement* x = AddChild(root.get(), "x", {{"id", "x"}});
    AddChild(x, "a", {{"id", "1"}});
    // The host's element is the second of x's three children and holds a (3) with a (4) inside.
    // The numeric ids rise in document order, so a wrong turn on leaving it shows as a gap or a
    // swap.
    auto* host = new qjxml::test::HostElement("a", "", log, {{"id", "2"}});
    ElementPtr below = NewRoot("a", {{"id", "3"}});
    AddChild(below.get(), "a", {{"id", "4"}});
    host->AddChild(below.release());
    x->AddChild(host);
    AddChild(x, "a", {{"id", "5"}});
    AddChild(AddChild(root.get(), "y", {{"id", "y"}}), "a", {{"id", "6"}});
    struct Case {
        const char* pattern;
        unsigned char recursive;
        const char* ids;
    } cases[] = {{"a", 1, "1,2,3,4,5,6"}, {"*", 1, "x,1,2,3,4,5,y,6"}, {"*", 0, "x,y"}};
    ListPtr list = NewList();
    for (const Case& c : cases) {
        EXPECT_EQ(list->Select(c.pattern, root.get(), c.recursive, "attrib.id", nullptr), 1) << c.pattern;
        EXPECT_EQ(Listed(*list), c.ids) << c.pattern << " " << int{c.recursive};
    }
}

// A host's attribute whose name, when the walk asks for it, takes away all
// but the first child of an element.
class PruningAttribute final : public QJXMLAttribute {
public:
    explicit PruningAttribute(QJXMLElement* pruned) : pruned(pruned) {}
    void* Destroy(unsigned int flags) override {
        if (flags & 1) delete this;
        return this;
    }
    unsigned char Append(QJXMLAttribute*) override { return 0; }
    QJXMLAttribute* AppendNew() override { return nullptr; }
    // Removing from the end keeps the first child, which carries this attribute in the test below,
    // so the object is not taken away during its own call. Later calls find one child and change
    // nothing.
    const char* GetName() const override {
        while (pruned->GetChildCount() > 1) pruned->RemoveChild(pruned->GetChildCount() - 1);
        return "h";
    }
    QJXMLAttribute* GetNext() const override { return nullptr; }
    const char* GetValue() const override { return "v"; }
    unsigned char Parse(const char*, int*, int) override { return 0; }
    const char* FindValue(const char*) const override { return nullptr; }
    unsigned char Contains(const char*) const override { return 0; }
    void Reserved() override {}
    void SetName(const char*) override {}
    void SetValue(const char*) override {}
    unsigned char Set(const char*, const char*) override { return 0; }
    int GetLength() const override { return 0; }
    void Write(char*, int*) const override {}

private:
    QJXMLElement* pruned;
};

// The walk reads a parent's children again after a host's operation, which
// may have changed them: the removed siblings are never reached.
TEST(Select, ReadsTheChildrenAgainAfterAHostsAttribute) {
    ElementPtr root = NewRoot("r");
    QJXMLElement* x = AddChild(root.get(), "x");
    // Attached while x has only this child, so a call of GetName during the building would remove
    // nothing.
    AddChild(x, "a", {{"id", "1"}})->tag->AddAttribute(new PruningAttribute(x));
    AddChild(x, "a", {{"id", "2"}});
    AddChild(x, "a", {{"id", "2"}});
    ListPtr list = NewList();
    // The first child's id is 1, not 2, so the walk goes on to the next attribute and asks for its
    // name, which removes the siblings. Both have id 2 and would be listed if they were still
    // visited.
    list->Select("a", root.get(), 1, "attrib.id.value='2'", nullptr);
    EXPECT_EQ(x->GetChildCount(), 1);
    EXPECT_EQ(Listed(*list), "");
}

}  // namespace
