/*
 * Drives the selection list directly through Add, InsertSorted, GetAt and Clear, and checks the
 * order of its elements, its growth and what a failed allocation leaves behind. The fixture's root
 * owns the elements and the list only points to them, so they outlive a Clear or the list itself.
 * Elements are numbered as they are made, which lets an expected string such as "1,2,0" show where
 * each addition went. The allocation counters are read after the elements are built, because
 * building them allocates too.
 */
#include "query/selection_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "query_trees.h"
#include "support/test_memory.h"

namespace {

using namespace qjxml;
using namespace query_test;

TEST(SelectionList, StartsEmpty) {
    ListPtr list = NewList();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetAt(0), nullptr);
    EXPECT_EQ(list->capacity, 0);
    EXPECT_EQ(list->items, nullptr);
    EXPECT_EQ(list->Clear(), 1);
}

// A root whose children carry id 0, 1, ... and the given attribute values.
class ListFixture : public testing::Test {
protected:
    // The id is the number of children before this one is appended, so the first call gives 0.
    // Children appended to root by other means use up a number too. A null value with a name gives
    // an attribute without a value.
    QJXMLElement* Element(const char* attribute = nullptr, const char* value = nullptr) {
        std::string id = std::to_string(root->GetChildCount());
        QJXMLElement* child = AddChild(root.get(), "e", {{"id", id.c_str()}});
        if (attribute) child->tag->SetAttribute(attribute, value);
        return child;
    }
    ElementPtr root = NewRoot("root");
    ListPtr list = NewList();
};

TEST_F(ListFixture, AddRefusesNull) {
    list->Add(Element(), nullptr, 0);
    EXPECT_EQ(list->Add(nullptr, nullptr, 0), 0);
    EXPECT_EQ(list->Add(nullptr, "k", 1), 0);
    EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(ListFixture, WithoutAKeyKeepsTheOrderOfAddition) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->Add(Element(), nullptr, 0), 1);
    list->Add(Element(), "", 0);
    EXPECT_EQ(Listed(*list), "0,1,2,3");
    EXPECT_EQ(list->GetAt(-1), nullptr);
    EXPECT_EQ(list->GetAt(list->GetCount()), nullptr);
}

TEST_F(ListFixture, UniquenessLooksAtThePointerOnly) {
    QJXMLElement* e = Element();
    EXPECT_EQ(list->Add(e, nullptr, 0), 1);
    EXPECT_EQ(list->Add(e, nullptr, 1), 0);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->Add(e, nullptr, 0), 1);
    EXPECT_EQ(list->GetCount(), 2);
    // AppendChild adds a copy and returns it, so the twin has another address and passes the
    // uniqueness test despite its equal id.
    QJXMLElement* twin = root->AppendChild(e);  // same content, another element
    EXPECT_EQ(list->Add(twin, nullptr, 1), 1);
}

struct SortCase {
    std::vector<const char*> values;  // of attribute k, in the order of addition; null: no k
    const char* key;
    const char* ids;  // the ids in list order
};
void PrintTo(const SortCase& c, std::ostream* os) {
    for (const char* v : c.values) *os << (v ? v : "-") << ' ';
    *os << "by " << c.key;
}

class Sorting : public ListFixture, public testing::WithParamInterface<SortCase> {};

// The list is kept in order at each addition, not sorted at the end, so the order of the values is
// part of the case.
TEST_P(Sorting, PlacesEachAdditionByItsValue) {
    const SortCase& c = GetParam();
    for (const char* value : c.values) EXPECT_EQ(list->Add(Element(value ? "k" : nullptr, value), c.key, 0), 1);
    EXPECT_EQ(Listed(*list), c.ids);
}

// Values compare as text: "10" sorts before "9". Elements without the attribute stay last in both
// directions, and later ones with a value go before them. Equal values need not keep the order of
// addition: the last b of b d f b goes in front of the first one, giving 3,0,1,2, while the last f
// of b d f f goes to the end. In the long case the new d (8) lands behind 4, in the middle of the
// run of equal values.
INSTANTIATE_TEST_SUITE_P(
    Keys, Sorting,
    testing::Values(SortCase{{"5", "3", "4"}, "k", "1,2,0"}, SortCase{{"5", "3", "4"}, "k DESC", "0,2,1"},
                    SortCase{{"9", "10"}, "k", "1,0"}, SortCase{{"3", nullptr, "1"}, "k", "2,0,1"},
                    SortCase{{"3", nullptr, "1", "5"}, "k DESC", "3,0,2,1"}, SortCase{{"a", "a", "a"}, "k", "0,1,2"},
                    SortCase{{"a", "a", "a"}, "k DESC", "0,1,2"},
                    // b c d d d d e f, then d: after the d that the search lands on.
                    SortCase{{"b", "c", "d", "d", "d", "d", "e", "f", "d"}, "k", "0,1,2,3,4,8,5,6,7"},
                    SortCase{{"f", "e", "d", "d", "d", "d", "c", "b", "d"}, "k DESC", "0,1,2,3,4,8,5,6,7"},
                    SortCase{{"b", "d", "f", "b"}, "k", "3,0,1,2"}, SortCase{{"b", "d", "f", "f"}, "k", "0,1,2,3"},
                    SortCase{{"b", "d", "f", "c"}, "k", "0,3,1,2"}, SortCase{{"b", "d", "f", "e"}, "k", "0,1,3,2"},
                    SortCase{{"f", "d", "b", "e"}, "k DESC", "0,3,1,2"},
                    SortCase{{"f", "d", "b", "f"}, "k DESC", "3,0,1,2"}, SortCase{{nullptr, "5", "3"}, "k", "2,1,0"}));

TEST_F(ListFixture, DescSuffixIsExactAndNeedsAName) {
    // " DESC" alone names an attribute; a lower-case ending is part of the name.
    EXPECT_EQ(GetSortDirection(" DESC"), SortAscending);
    EXPECT_EQ(GetSortDirection("k desc"), SortAscending);
    EXPECT_EQ(GetSortDirection("k DESC"), SortDescending);
    EXPECT_EQ(GetSortDirection("kDESC"), SortAscending);
    EXPECT_EQ(GetSortDirection("k"), SortAscending);
    EXPECT_EQ(GetSortDirection(""), SortUnsorted);
    EXPECT_EQ(GetSortDirection(nullptr), SortUnsorted);
    // The whole key is the attribute's name here. Were an ending cut off, the attribute would not
    // be found and the elements would stay in the order added, 2,1,3.
    for (const char* key : {" DESC", "k desc"}) {
        SCOPED_TRACE(key);
        list->Clear();
        list->Add(Element(key, "2"), key, 0);
        list->Add(Element(key, "1"), key, 0);
        list->Add(Element(key, "3"), key, 0);
        EXPECT_EQ(Listed(*list, key), "1,2,3");
    }
}

TEST_F(ListFixture, ElementsWithoutTheValueGoToTheEnd) {
    list->Add(Element("k", "2"), "k", 0);
    list->Add(Element("k", "1"), "k", 0);
    list->Add(Element(), "k", 0);
    // A descending key on an ascending list does no harm here, since an element without the value
    // goes to the end whatever the direction.
    list->Add(Element("k", nullptr), "k DESC", 0);
    list->Add(root->AppendChild(nullptr), "k", 0);  // no tag at all
    EXPECT_EQ(Listed(*list), "1,0,2,3,-");
}

// Names of up to 127 bytes are cut from the key in place, longer ones in a
// heap block.
TEST_F(ListFixture, DescendingKeysOfAnyLengthWork) {
    // 127 and 128 stand on either side of the limit. If the name were cut wrongly, neither element
    // would have the attribute and low would stay first.
    for (std::size_t length : {1, 126, 127, 128, 200}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'k');
        const std::string key = name + " DESC";
        list->Clear();
        QJXMLElement* low = Element(name.c_str(), "1");
        QJXMLElement* high = Element(name.c_str(), "2");
        list->Add(low, key.c_str(), 0);
        list->Add(high, key.c_str(), 0);
        EXPECT_EQ(list->GetAt(0), high);
        EXPECT_EQ(list->GetAt(1), low);
    }
}

TEST_F(ListFixture, ClearStartsAfresh) {
    list->Add(Element(), nullptr, 0);
    list->Add(Element(), nullptr, 0);
    EXPECT_EQ(list->Clear(), 1);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetAt(0), nullptr);
    EXPECT_EQ(list->items, nullptr);
    QJXMLElement* e = Element();
    EXPECT_EQ(list->Add(e, nullptr, 0), 1);
    EXPECT_EQ(list->GetAt(0), e);
}

TEST_F(ListFixture, GrowsInStepsOf2000) {
    std::vector<QJXMLElement*> added;
    for (int i = 0; i < 2001; ++i) {
        added.push_back(Element());
        // Read after Element(), whose own allocations would otherwise be counted as the list's.
        long before = test::AllocationRequests();
        ASSERT_EQ(list->Add(added.back(), nullptr, 0), 1);
        EXPECT_EQ(test::AllocationRequests() - before, (i == 0 || i == 2000) ? 1 : 0) << i;
        EXPECT_EQ(list->capacity, i < 2000 ? 2000 : 4000);
    }
    ASSERT_EQ(list->GetCount(), 2001);
    for (int i = 0; i < 2001; ++i) EXPECT_EQ(list->GetAt(i), added[i]);
}

TEST_F(ListFixture, AFailedGrowthChangesNothing) {
    QJXMLElement* e = Element();
    {
        test::ScopedAllocationFailure fail(1);
        EXPECT_EQ(list->Add(e, nullptr, 0), 0);
    }
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->capacity, 0);
    EXPECT_EQ(list->items, nullptr);
    // The same element may be added again because uniqueness is not asked for; 2000 additions fill
    // the array exactly, so the next one must grow it.
    for (int i = 0; i < 2000; ++i) list->Add(e, nullptr, 0);
    QJXMLElement** items = list->items;
    QJXMLElement* refused = Element();
    {
        test::ScopedAllocationFailure fail(1);
        // The sorted path must also get its memory before it moves anything: count, array and last
        // element stay as they were.
        EXPECT_EQ(list->Add(refused, "id", 0), 0);
    }
    EXPECT_EQ(list->GetCount(), 2000);
    EXPECT_EQ(list->capacity, 2000);
    EXPECT_EQ(list->items, items);
    EXPECT_EQ(list->GetAt(1999), e);
}

TEST_F(ListFixture, NoMemoryForALongDescendingNameChangesNothing) {
    const std::string key = std::string(200, 'k') + " DESC";
    QJXMLElement* e = Element();
    // This addition already makes the array, so the only memory the failing Add needs is for the
    // 200-byte name.
    list->Add(e, nullptr, 0);
    QJXMLElement* refused = Element();
    long live = test::LiveBlocks();
    {
        test::ScopedAllocationFailure fail(1);
        EXPECT_EQ(list->Add(refused, key.c_str(), 0), 0);
    }
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0), e);
    EXPECT_EQ(test::LiveBlocks(), live);
}

TEST_F(ListFixture, InsertSortedRefusesAnUnknownDirection) {
    auto* selection = static_cast<SelectionList*>(list.get());
    selection->Add(Element("k", "1"), nullptr, 0);
    // The refused element has used up id 1, so the next one is 2 and goes in front of 0, whose k
    // is greater.
    EXPECT_EQ(selection->InsertSorted(Element("k", "0"), "k", static_cast<SortDirection>(3)), 0);
    EXPECT_EQ(selection->GetCount(), 1);
    EXPECT_EQ(selection->InsertSorted(Element("k", "0"), "k", SortAscending), 1);
    EXPECT_EQ(Listed(*selection), "2,0");
}

TEST_F(ListFixture, ReleasingTheListLeavesItsElements) {
    QJXMLElement* e = Element("k", "v");
    list->Add(e, "k", 0);
    long live = test::LiveBlocks();
    list.reset();
    EXPECT_EQ(test::LiveBlocks(), live - 2);  // the array and the list itself
    EXPECT_STREQ(e->GetAttributeValue("k"), "v");
    EXPECT_EQ(root->GetChild(0), e);
}

}  // namespace
