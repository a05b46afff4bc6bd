/*
 * Exercises Filter, which adds to a list the elements of a source list that meet an attribute
 * condition. The fixture selects three children into source; the tests filter them into list and
 * compare the ids in order. The flag they expect is that of the last match offered: 1 if it was
 * added, 0 if it was already listed. Some cases make a chosen allocation fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "query_trees.h"
#include "support/test_memory.h"

namespace {

using namespace query_test;

// A source list of the children with id 1, 2 and 3.
class FilterFixture : public testing::Test {
protected:
    FilterFixture() {
        // n repeats id, so an order by n can be read off the listed ids.
        for (const char* id : {"1", "2", "3"}) AddChild(root.get(), "e", {{"id", id}, {"n", id}});
        source->Select("e", root.get(), 0, nullptr, nullptr);
    }
    ElementPtr root = NewRoot("r");
    ListPtr source = NewList();
    ListPtr list = NewList();
};

TEST_F(FilterFixture, RefusesAllButAttributeConditions) {
    // An entry already present shows that a refusal neither clears the list nor adds to it.
    list->Add(root.get(), nullptr, 0);
    for (const char* condition :
         {"body.text='x'", "value='x'", "foo", static_cast<const char*>(nullptr), "attrib.id.value=1", "attrib..id"}) {
        SCOPED_TRACE(condition ? condition : "(null)");
        EXPECT_EQ(list->Filter(source.get(), condition, nullptr), 0);
        EXPECT_EQ(list->GetCount(), 1);
    }
    EXPECT_EQ(list->Filter(nullptr, "attrib.id", nullptr), 0);
    EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(FilterFixture, ListsEachMatchOnce) {
    EXPECT_EQ(list->Filter(source.get(), "attrib.id.value>'1'", nullptr), 1);
    EXPECT_EQ(Listed(*list), "2,3");
    // 2 and 3 match again but are both refused as duplicates, so the flag is 0.
    EXPECT_EQ(list->Filter(source.get(), "attrib.id.value>'1'", nullptr), 0);
    EXPECT_EQ(Listed(*list), "2,3");
    EXPECT_EQ(Listed(*source), "1,2,3");
}

TEST_F(FilterFixture, IntoItselfChangesNothing) {
    EXPECT_EQ(source->Filter(source.get(), "attrib.id", nullptr), 0);
    EXPECT_EQ(source->Filter(source.get(), "attrib.id", "n DESC"), 0);
    EXPECT_EQ(Listed(*source), "1,2,3");
}

TEST_F(FilterFixture, PlacesNewElementsAmongTheListedOnes) {
    list->Select("e", root.get(), 0, "attrib.id.value='2'", nullptr);
    // The offers come as 1, 2, 3: 1 goes behind the listed 2, 2 is a duplicate, and 3 goes in
    // front and, being last, gives the flag 1.
    EXPECT_EQ(list->Filter(source.get(), "attrib.n", "n DESC"), 1);
    EXPECT_EQ(Listed(*list), "3,2,1");
    list->Clear();
    list->Add(source->GetAt(1), nullptr, 0);
    EXPECT_EQ(list->Filter(source.get(), "attrib.id.value<>'2'", "n"), 1);
    EXPECT_EQ(Listed(*list), "1,2,3");
}

TEST_F(FilterFixture, NoMemoryForTheConditionLeavesTheListAsItWas) {
    // As text, '1' to '3' exceed a hundred zeros at the first byte, so each id matches once memory
    // for this long condition can be had.
    const std::string condition = "attrib.id.value>'" + std::string(100, '0') + "'";
    list->Add(source->GetAt(0), nullptr, 0);
    // Read after the Add, so that the list's own array is already counted.
    long live = qjxml::test::LiveBlocks();
    {
        qjxml::test::ScopedAllocationFailure fail(1);
        EXPECT_EQ(list->Filter(source.get(), condition.c_str(), nullptr), 0);
    }
    EXPECT_EQ(Listed(*list), "1");
    EXPECT_EQ(list->Filter(source.get(), condition.c_str(), nullptr), 1);
    EXPECT_EQ(Listed(*list), "1,2,3");
    EXPECT_EQ(qjxml::test::LiveBlocks(), live);
}

TEST_F(FilterFixture, WithoutMemoryToIndexTheListItStillListsEachMatchOnce) {
    list->Add(source->GetAt(1), nullptr, 0);
    {
        qjxml::test::ScopedAllocationFailure fail(1);  // the index of what is listed
        EXPECT_EQ(list->Filter(source.get(), "attrib.id", nullptr), 1);
    }
    EXPECT_EQ(Listed(*list), "2,1,3");
    EXPECT_EQ(list->Filter(source.get(), "attrib.id", nullptr), 0);
    EXPECT_EQ(Listed(*list), "2,1,3");
}

// Each match is checked against everything listed: a hundred thousand of
// them, and duplicates in the source, still list each element once.
TEST(FilterScale, AHundredThousandMatchesListedOnceEach) {
    std::string text = "<r>";
    for (int i = 0; i < 100000; ++i) text += "<e id='x'/>";
    ElementPtr root(CreateQJXMLElement(nullptr));
    int position = 0;
    ASSERT_EQ(root->Parse((text + "</r>").c_str(), &position, -1), 1);
    ListPtr source = NewList();
    source->Select("e", root.get(), 0, nullptr, nullptr);
    // The even positions are listed a second time; the last of them, 99998, is the final offer and
    // gives the 0 expected below.
    for (int i = 0; i < 100000; i += 2) source->Add(root->GetChild(i), nullptr, 0);
    ListPtr list = NewList();
    EXPECT_EQ(list->Filter(source.get(), "attrib.id", nullptr), 0);  // the last match was a duplicate
    ASSERT_EQ(list->GetCount(), 100000);
    for (int i = 0; i < 100000; i += 9973) EXPECT_EQ(list->GetAt(i), root->GetChild(i));
    EXPECT_EQ(list->Filter(list.get(), "attrib.id", nullptr), 0);
    EXPECT_EQ(list->GetCount(), 100000);
}

}  // namespace
