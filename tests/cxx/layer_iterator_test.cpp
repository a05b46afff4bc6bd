// The layer's iterators as the standard library sees them: their traits, the
// <algorithm> functions and (in C++20) the range algorithms over children,
// attributes and lists, and loops that remove children as they go.
#include "qjxmlpsr.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using qjxmlpsr::Attribute;
using qjxmlpsr::AttributeRange;
using qjxmlpsr::ChildRange;
using qjxmlpsr::Document;
using qjxmlpsr::Element;
using qjxmlpsr::List;

// Compile-time check of what std::iterator_traits reports. The reference type must equal the value
// type because dereferencing yields an Element or Attribute view by value, not a reference into
// storage.
template <class Iterator, class Category, class Value>
constexpr bool HasStandardTraits() {
    using Traits = std::iterator_traits<Iterator>;
    return std::is_same_v<typename Traits::iterator_category, Category> &&
           std::is_same_v<typename Traits::value_type, Value> && std::is_same_v<typename Traits::reference, Value> &&
           std::is_signed_v<typename Traits::difference_type> && std::is_default_constructible_v<Iterator>;
}
static_assert(HasStandardTraits<ChildRange::iterator, std::random_access_iterator_tag, Element>());
static_assert(HasStandardTraits<List::iterator, std::random_access_iterator_tag, Element>());
static_assert(HasStandardTraits<AttributeRange::iterator, std::forward_iterator_tag, Attribute>());

#if defined(__cpp_lib_ranges)
// The concepts check that the operators exist with the right types, which a declared tag alone
// does not show.
static_assert(std::random_access_iterator<ChildRange::iterator>);
static_assert(std::random_access_iterator<List::iterator>);
static_assert(std::forward_iterator<AttributeRange::iterator>);
static_assert(std::ranges::random_access_range<ChildRange> && std::ranges::sized_range<ChildRange>);
// Borrowed means an iterator stays usable after its range object is gone, which matters because
// children() returns a temporary.
static_assert(std::ranges::view<ChildRange> && std::ranges::borrowed_range<ChildRange>);
static_assert(std::ranges::forward_range<AttributeRange>);
static_assert(std::ranges::view<AttributeRange> && std::ranges::borrowed_range<AttributeRange>);
// A List must not pass as a view: views are expected to be cheap to copy or move, and adaptors
// would then copy it instead of referring to it.
static_assert(std::ranges::random_access_range<const List&> && !std::ranges::view<List>);
#endif

bool IsBox(Element element) { return element.name() == "box"; }
std::string NameOf(Element element) { return std::string(element.name()); }

class LayerIteratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ids run 3, 1, 2, 4 and the crate sits second, so sorted, reversed and document order can
        // be told apart.
        ASSERT_TRUE(document_.parse("<shelf><box id='3' a='x' b='y'/><crate id='1'/><box id='2'/><box id='4'/></shelf>")
                        .ok);
        shelf_ = document_.root();
    }

    Document document_;
    Element shelf_;
};

TEST_F(LayerIteratorTest, AlgorithmsWalkChildren) {
    ChildRange children = shelf_.children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(), IsBox), 3);
    EXPECT_EQ(children.end() - children.begin(), 4);
    EXPECT_EQ(std::distance(children.begin(), children.end()), 4);

    ChildRange::iterator crate = std::find_if_not(children.begin(), children.end(), IsBox);
    ASSERT_NE(crate, children.end());
    EXPECT_EQ(crate - children.begin(), 1);
    EXPECT_EQ(crate->attribute("id"), "1");
    // Indexing is relative to the iterator: crate is child 1, so crate[2] is child 3, with id 4.
    EXPECT_EQ(crate[2].attribute("id"), "4");
    EXPECT_EQ(*std::prev(children.end()), shelf_.child(3));
    EXPECT_TRUE(children.begin() < crate && crate <= crate && children.end() > crate);

    std::vector<std::string> backwards;
    std::transform(std::make_reverse_iterator(children.end()), std::make_reverse_iterator(children.begin()),
                   std::back_inserter(backwards), NameOf);
    // The names are box, crate, box, box forwards; the crate in third place shows that the walk
    // was reversed.
    EXPECT_EQ(backwards, (std::vector<std::string>{"box", "box", "crate", "box"}));

    ChildRange::iterator walked = children.begin();
    EXPECT_EQ(walked++, children.begin());
    EXPECT_EQ(walked--, crate);
    EXPECT_EQ(walked, children.begin());
}

TEST_F(LayerIteratorTest, AlgorithmsWalkAttributes) {
    AttributeRange attributes = shelf_.child(0).attributes();
    EXPECT_EQ(std::distance(attributes.begin(), attributes.end()), 3);
    AttributeRange::iterator b = std::find_if(attributes.begin(), attributes.end(),
                                              [](Attribute attribute) { return attribute.name() == "b"; });
    ASSERT_NE(b, attributes.end());
    EXPECT_EQ(b->value(), "y");
    EXPECT_EQ(std::next(b), attributes.end());
    EXPECT_EQ(std::count(attributes.begin(), attributes.end(), *b), 1);
    AttributeRange::iterator first = attributes.begin();
    EXPECT_EQ((first++)->name(), "id");
    EXPECT_EQ(first->name(), "a");
}

TEST_F(LayerIteratorTest, AlgorithmsWalkLists) {
    List list;
    ASSERT_TRUE(list.select("*", shelf_, false, nullptr, "id"));
    // Compares text, which matches numeric order here because the ids are single digits; "10"
    // would sort before "2".
    auto by_id = [](Element a, Element b) { return a.attribute("id") < b.attribute("id"); };
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), by_id));
    EXPECT_EQ(std::max_element(list.begin(), list.end(), by_id)->attribute("id"), "4");
    // lower_bound needs the list sorted by the same order as by_id, which select's "id" provides.
    // Ids are 1, 2, 3, 4, so child 2, with id 2, is at index 1.
    List::iterator two = std::lower_bound(list.begin(), list.end(), shelf_.child(2), by_id);
    EXPECT_EQ(two - list.begin(), 1);
    EXPECT_EQ(*two, shelf_.child(2));
}

// Iterators of nothing, and iterators off their entries, read null views.
TEST_F(LayerIteratorTest, EmptyRangesAndOffEntryIteratorsReadNothing) {
    // The two iterators come from separate temporary ranges, so equality cannot depend on the
    // range object.
    EXPECT_EQ(Element().children().begin(), Element().children().end());
    EXPECT_EQ(ChildRange::iterator(), ChildRange::iterator());
    EXPECT_EQ(AttributeRange().begin(), AttributeRange().end());
    EXPECT_TRUE(Element().children().empty());
    EXPECT_TRUE(shelf_.attributes().empty());

    ChildRange children = shelf_.children();
    EXPECT_FALSE(*children.end());
    EXPECT_FALSE(children.begin()[-1]);
    EXPECT_FALSE(children[4]);
    ChildRange::iterator past = children.end();
    // Stepping beyond the end stays at the end: one step back from there reaches index 3, the last
    // child, and begin() + 9 compares equal to the end as well.
    EXPECT_EQ(++past, children.end());
    EXPECT_EQ(children.begin() + 9, children.end());
    EXPECT_EQ(--past, children.begin() + 3);
    List none;
    EXPECT_EQ(none.begin(), none.end());
    EXPECT_FALSE(*none.begin());
}

// A removal inside the loop: the later siblings move down as copies, the
// loop steps over the copy now at the removed index, and it ends where the
// children end, reading nothing past them.
TEST_F(LayerIteratorTest, RemovalInsideALoopEndsWithTheChildren) {
    std::vector<std::string> visited;
    int index = 0;
    for (Element child : shelf_.children()) {
        // Name and id are copied out first, as the views may not survive the removal. Trace: box3
        // goes from index 0, leaving crate1, box2, box4; index 1 is now box2, and removing it
        // leaves two children, so index 2 is the end.
        visited.push_back(std::string(child.name()) + std::string(child.attribute("id")));
        EXPECT_TRUE(shelf_.remove_child(index++));  // the child just read
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"box3", "box2"}));
    EXPECT_EQ(shelf_.to_string(), "<shelf><crate id='1'/><box id='4'/></shelf>");

    int steps = 0;
    for (Element child : shelf_.children()) {
        EXPECT_TRUE(child);
        // The loop variable must not be read after this; the next index, 1, is past an empty row
        // of children, so the loop stops.
        EXPECT_TRUE(shelf_.remove_children());
        ++steps;
    }
    EXPECT_EQ(steps, 1);
}

TEST_F(LayerIteratorTest, ClearingAListInsideALoopEndsIt) {
    List list;
    list.select("box", shelf_);
    int steps = 0;
    for (Element box : list) {
        EXPECT_TRUE(box);
        // Range-for fetched its end before the loop, when the list held three boxes, so the
        // comparison has to go by the list's current size: index 1 of an emptied list must equal
        // that older end.
        list.clear();
        ++steps;
    }
    EXPECT_EQ(steps, 1);
}

#if defined(__cpp_lib_ranges)
TEST_F(LayerIteratorTest, RangeAlgorithmsTakeTheRanges) {
    EXPECT_EQ(std::ranges::count_if(shelf_.children(), IsBox), 3);
    auto crate = std::ranges::find_if_not(shelf_.children(), IsBox);  // borrowed: no dangling
    EXPECT_EQ(crate->name(), "crate");
    EXPECT_EQ(std::ranges::distance(shelf_.child(0).attributes()), 3);
    EXPECT_EQ(std::ranges::size(shelf_.children()), 4);

    // clang before 15 cannot compile the view adaptors of GCC 12's library,
    // for any range.
#if !defined(__clang__) || __clang_major__ >= 15
    std::vector<std::string> ids;
    for (Element box : shelf_.children() | std::views::filter(IsBox) | std::views::reverse)
        ids.emplace_back(box.attribute("id"));
    // Boxes in document order are 3, 2, 4; the filter drops the crate and reverse gives 4, 2, 3.
    EXPECT_EQ(ids, (std::vector<std::string>{"4", "2", "3"}));
#endif

    List list;
    list.select("*", shelf_, false, nullptr, "id DESC");
    EXPECT_EQ(std::ranges::count_if(list, IsBox), 3);
    EXPECT_TRUE(std::ranges::is_sorted(list, std::ranges::greater{},
                                       [](Element element) { return element.attribute("id"); }));
}
#endif

}  // namespace
