#include <gtest/gtest.h>

#include <ostream>

#include "query_trees.h"

namespace {

using query_test::ElementPtr;
using query_test::Listed;
using query_test::ListPtr;
using query_test::NewList;
using query_test::Shown;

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
        ASSERT_EQ(root->Parse(kCatalog, &position, -1), 1);
        ASSERT_STREQ(root->GetName(), "catalog");
    }
    ElementPtr root{CreateQJXMLElement(nullptr)};
    ListPtr list = NewList();
};

struct Query {
    const char* pattern;
    unsigned char recursive;
    const char* condition;
    const char* key;
    const char* ids;  // the listed elements' ids, or their titles' texts where the ids say "-"
};
void PrintTo(const Query& q, std::ostream* os) {
    *os << Shown(q.pattern) << (q.recursive ? " deep " : " ") << Shown(q.condition) << " by " << Shown(q.key);
}

class Queries : public ParsedCatalog, public testing::WithParamInterface<Query> {};

TEST_P(Queries, ListTheDocumentsElements) {
    const Query& q = GetParam();
    list->Select(q.pattern, root.get(), q.recursive, q.condition, q.key);
    EXPECT_EQ(Listed(*list), q.ids);
}

INSTANTIATE_TEST_SUITE_P(
    Catalog, Queries,
    testing::Values(Query{"book", 0, nullptr, nullptr, "3,1"}, Query{"book", 1, nullptr, nullptr, "3,1,2"},
                    Query{"book*", 1, nullptr, "id", "1,2,3,5"}, Query{"book\\.*", 1, nullptr, nullptr, "5"},
                    Query{"*", 1, "attrib.lang.value='en'", "id DESC", "4,3,2"},
                    Query{"*", 1, "attrib.price.value>'10'", "price", "3,2,1"},
                    Query{"*", 1, "attrib.pr*.value<'2'", nullptr, "3"},
                    Query{"*", 0, "attrib.id.value<>'s'", nullptr, "3,1,5"},
                    Query{"title", 1, "body.text='*&*'", nullptr, "-"},
                    Query{"title", 1, "body.text='M\\*A*'", nullptr, "-"},
                    Query{"title", 1, "body.text<'N'", nullptr, "-,-"}));

TEST_F(ParsedCatalog, FilterNarrowsASelection) {
    ListPtr books = NewList();
    books->Select("book", root.get(), 1, nullptr, nullptr);
    EXPECT_EQ(list->Filter(books.get(), "attrib.lang.value='en'", "price DESC"), 1);
    EXPECT_EQ(Listed(*list), "2,3");
    // The last addition tried, of the already listed book 2, is refused.
    EXPECT_EQ(list->Filter(books.get(), "attrib.*", "price DESC"), 0);
    EXPECT_EQ(Listed(*list), "1,2,3");  // as strings 9.99 orders after 30
}

}  // namespace
