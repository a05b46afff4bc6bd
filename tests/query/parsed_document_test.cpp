/*
 * Runs Select and Filter on a small catalogue parsed from text, so that parsing, name patterns,
 * conditions and sort keys are tested together. The fixture parses the document anew for each
 * test. A table of queries then checks the flag and the listed ids, and a last test filters one
 * selection into another list.
 */
#include <gtest/gtest.h>

#include "query_trees.h"

namespace {

using namespace query_test;

// The ids are out of order and the prices differ in length, so sorted lists differ from unsorted
// ones and text order from number order: as text, 12.50 < 30 < 9.99.
const char kCatalog[] =
    "<?xml version='1.0'?>\n"
    "<catalog>\n"
    "  <book id='3' price='12.50' lang='en'><title>Zebras</title></book>\n"
    "  <book id='1' price='9.99' lang='de'><title>Apfel &amp; Birne</title></book>\n"
    "  <shelf id='s'>\n"
    "    <book id='2' price='30' lang='en'><title>M*A*S*H</title></book>\n"
    "    <magazine id='4' lang='en'/>\n"
    "  </shelf>\n"
    "  <!-- no books below -->\n"
    "  <book.old id='5'/>\n"
    "</catalog>";

class ParsedCatalog : public testing::Test {
protected:
    void SetUp() override {
        int position = 0;
        // A fatal failure in SetUp keeps the test body from running, so no query meets a tree that
        // failed to parse.
        ASSERT_EQ(root->Parse(kCatalog, &position, -1), 1);
        ASSERT_STREQ(root->GetName(), "catalog");
    }
    ElementPtr root{CreateQJXMLElement(nullptr)};
    ListPtr list = NewList();
};

class Queries : public ParsedCatalog, public testing::WithParamInterface<SelectCase> {};

TEST_P(Queries, ListTheDocumentsElements) {
    const SelectCase& q = GetParam();
    EXPECT_EQ(list->Select(q.pattern, root.get(), q.recursive, q.condition, q.key), q.flag);
    EXPECT_EQ(Listed(*list), q.ids);  // "-" for a title, which has no id
}

// Values compare as text: 9.99 passes price > '10' because '9' is above '1', while of the prices
// only 12.50 is below '2'.
INSTANTIATE_TEST_SUITE_P(Catalog, Queries,
                         testing::Values(SelectCase{"book", 0, nullptr, nullptr, "3,1", 1},
                                         SelectCase{"book", 1, nullptr, nullptr, "3,1,2", 1},
                                         SelectCase{"book*", 1, nullptr, "id", "1,2,3,5", 1},
                                         SelectCase{"book\\.*", 1, nullptr, nullptr, "5", 1},
                                         SelectCase{"*", 1, "attrib.lang.value='en'", "id DESC", "4,3,2", 1},
                                         SelectCase{"*", 1, "attrib.price.value>'10'", "price", "3,2,1", 1},
                                         SelectCase{"*", 1, "attrib.pr*.value<'2'", nullptr, "3", 1},
                                         SelectCase{"*", 0, "attrib.id.value<>'s'", nullptr, "3,1,5", 1},
                                         SelectCase{"title", 1, "body.text='*&*'", nullptr, "-", 1},
                                         SelectCase{"title", 1, "body.text='M\\*A*'", nullptr, "-", 1},
                                         SelectCase{"title", 1, "body.text<'N'", nullptr, "-,-", 1}));

TEST_F(ParsedCatalog, FilterNarrowsASelection) {
    ListPtr books = NewList();
    books->Select("book", root.get(), 1, nullptr, nullptr);
    // The selection offers 3, 1, 2; of these 3 and 2 are in English, and price 30 goes before
    // 12.50 in descending order.
    EXPECT_EQ(list->Filter(books.get(), "attrib.lang.value='en'", "price DESC"), 1);
    EXPECT_EQ(Listed(*list), "2,3");
    // The last addition tried, of the already listed book 2, is refused.
    EXPECT_EQ(list->Filter(books.get(), "attrib.*", "price DESC"), 0);
    EXPECT_EQ(Listed(*list), "1,2,3");  // as strings 9.99 orders after 30
}

}  // namespace
