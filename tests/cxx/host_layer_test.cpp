// qjxmlpsr.hpp over the library: views read what the objects hold, handles
// release everything they own, output is sized exactly.
#include "qjxmlpsr.hpp"

#include "support/test_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using qjxml::test::LiveBlocks;
using qjxmlpsr::Attribute;
using qjxmlpsr::Document;
using qjxmlpsr::Element;
using qjxmlpsr::List;

// Ids run 3, 1, 2, 4 in document order so that sorting shows, and one label uses double quotes and
// an entity so that rewriting shows. The last character is the root's closing '>'.
constexpr const char* kShelf =
    "<?xml version='1.0'?>\n"
    "<shelf room='2'>\n"
    "  <box id='3' label=\"a &amp; b\">tools<lid/></box>\n"
    "  <box id='1'>nails</box>\n"
    "  <crate id='2'><box id='4'/></crate>\n"
    "</shelf>";

class HostLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // document_ is already constructed, so this count includes what an empty Document holds;
        // it has to precede the parse, or the tree's own blocks would enter the baseline.
        before_ = LiveBlocks();
        parsed_ = document_.parse(kShelf);
    }
    void TearDown() override {
        document_ = Document();  // an empty root again, as when SetUp counted
        EXPECT_EQ(LiveBlocks(), before_);
    }

    long before_ = 0;
    Document document_;
    qjxmlpsr::ParseResult parsed_{};
};

// Joins name and id, as in box3; an element without an id gives its name alone, since a missing
// attribute reads as empty.
std::vector<std::string> Names(const List& list) {
    std::vector<std::string> names;
    for (Element element : list) names.push_back(std::string(element.name()) + std::string(element.attribute("id")));
    return names;
}

TEST_F(HostLayerTest, ParseReportsResultAndPosition) {
    EXPECT_TRUE(parsed_.ok);
    // Success reports the index of the root's final '>', one less than the length.
    EXPECT_EQ(parsed_.position, static_cast<int>(std::string(kShelf).size()) - 1);

    Document broken;
    qjxmlpsr::ParseResult result = broken.parse("<a><b></a>");
    EXPECT_FALSE(result.ok);
    // Index 6 is the '<' of </a>, which arrives while <b> is still open.
    EXPECT_EQ(result.position, 6);
    EXPECT_EQ(broken.root().child(0).name(), "b");  // the partial tree stays

    Document bounded;
    result = bounded.parse("xx<a/><b/>", 6, 2);
    EXPECT_TRUE(result.ok);
    // The position counts from the start of the whole string: <a/> fills indexes 2 to 5, and <b/>
    // lies beyond the bound of 6.
    EXPECT_EQ(result.position, 5);
}

// A view is parsed up to its own end, which need not be a NUL.
TEST(HostLayerParse, ViewsParseUpToTheirEnd) {
    constexpr std::string_view kText = "<a><b/></a><c/>";
    struct Case {
        std::string_view text;
        bool ok;
        int position;
        const char* tree;
    };
    // The first 11 characters end with </a>, whose '>' is at index 10. The first 7 stop after
    // <b/>, so parsing fails at 7, the view's length, yet the partial tree is still written with
    // an end tag for a.
    for (const Case& c : {Case{kText.substr(0, 11), true, 10, "<a><b/></a>"},
                          Case{kText.substr(0, 7), false, 7, "<a><b/></a>"}, Case{kText.substr(0, 0), false, 0, ""},
                          Case{std::string_view(), false, 0, ""}}) {
        SCOPED_TRACE(std::string(c.text));
        // Copying into a buffer of exactly the view's size puts a read past the end outside the
        // vector's contents, where a memory checker can see it; inside kText it would just meet
        // more text.
        std::vector<char> bytes(c.text.begin(), c.text.end());  // no NUL after them
        Document document;
        qjxmlpsr::ParseResult result = document.parse(std::string_view(bytes.data(), bytes.size()));
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.position, c.position);
        EXPECT_EQ(result.reason.empty(), c.ok);  // explained from the view alone
        EXPECT_EQ(document.root().to_string(), c.tree);
    }
}

// Each parse starts from a fresh root, also after a partial tree or after
// the root was adopted elsewhere; the old tree is released.
TEST(HostLayerParse, ParsingAgainStartsAfresh) {
    long before = LiveBlocks();
    {
        Document document;
        ASSERT_TRUE(document.parse("<a x='1'>text<b/></a>").ok);
        ASSERT_TRUE(document.parse(std::string("<c><d/></c>")).ok);
        EXPECT_EQ(document.root().to_string(), "<c><d/></c>");

        EXPECT_FALSE(document.parse("<e><f>").ok);
        ASSERT_TRUE(document.parse("<g/>").ok);
        EXPECT_EQ(document.root().to_string(), "<g/>");

        Document holder;
        ASSERT_TRUE(holder.parse("<h/>").ok);
        // holder now owns <g/>, so the next parse must build a new root and leave the adopted one
        // alone; releasing it there would free it twice.
        ASSERT_TRUE(holder.root().adopt(document));
        EXPECT_TRUE(document.parse("<i/>").ok);
        EXPECT_EQ(document.root().to_string(), "<i/>");
        EXPECT_EQ(holder.root().to_string(), "<h><g/></h>");
    }
    EXPECT_EQ(LiveBlocks(), before);
}

TEST_F(HostLayerTest, ViewsReadNamesTextsAndAttributes) {
    Element shelf = document_.root();
    EXPECT_EQ(shelf.name(), "shelf");
    EXPECT_EQ(shelf.text(), "");
    EXPECT_EQ(shelf.attribute("room"), "2");
    EXPECT_TRUE(shelf.has_attribute("room"));
    EXPECT_FALSE(shelf.has_attribute("ROOM"));
    // An absent attribute reads as an empty view, so has_attribute is needed to tell it from an
    // empty value.
    EXPECT_EQ(shelf.attribute("none"), "");
    ASSERT_EQ(shelf.child_count(), 3);

    Element box = shelf.child(0);
    EXPECT_EQ(box.text(), "tools");
    EXPECT_EQ(box.attribute("label"), "a & b");
    EXPECT_EQ(box.parent(), shelf);
    EXPECT_EQ(box.depth(), 2);
    EXPECT_FALSE(box.self_closing());
    EXPECT_TRUE(box.child(0).self_closing());
    EXPECT_FALSE(shelf.child(3));
    EXPECT_FALSE(shelf.parent());
}

TEST_F(HostLayerTest, RangesWalkChildrenAndAttributesInOrder) {
    std::vector<std::string> children;
    for (Element child : document_.root().children()) children.emplace_back(child.name());
    EXPECT_EQ(children, (std::vector<std::string>{"box", "box", "crate"}));

    std::vector<std::string> attributes;
    for (Attribute attribute : document_.root().child(0).attributes())
        attributes.push_back(std::string(attribute.name()) + "=" + std::string(attribute.value()));
    EXPECT_EQ(attributes, (std::vector<std::string>{"id=3", "label=a & b"}));

    // The second box holds text but no child elements, and a null Element has no attributes, so
    // neither loop body may run.
    int visited = 0;
    for (Element child : document_.root().child(1).children()) visited += child ? 1 : 0;
    for (Attribute attribute : Element().attributes()) visited += attribute ? 1 : 0;
    EXPECT_EQ(visited, 0);
}

TEST_F(HostLayerTest, NullElementAnswersWithNothing) {
    Element none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.text(), "");
    EXPECT_EQ(none.attribute("id"), "");
    EXPECT_FALSE(none.has_attribute("id"));
    EXPECT_EQ(none.child_count(), 0);
    EXPECT_FALSE(none.child(0));
    EXPECT_EQ(none.to_string(), "");
    EXPECT_EQ(none.outline(), "");
    EXPECT_EQ(none.depth(), 0);
}

TEST_F(HostLayerTest, ToStringAndOutlineGiveTheLibrarysText) {
    // The written form drops the line breaks between elements, quotes values with ' and escapes &
    // again.
    EXPECT_EQ(document_.root().to_string(),
              "<shelf room='2'><box id='3' label='a &amp; b'>tools<lid/></box><box id='1'>nails</box>"
              "<crate id='2'><box id='4'/></crate></shelf>");
    EXPECT_EQ(document_.root().child(2).to_string(), "<crate id='2'><box id='4'/></crate>");
    // A line is the depth directly followed by the name. Depth is measured from the document's
    // root even when the outline starts lower: crate stays 2.
    EXPECT_EQ(document_.root().outline(), "1shelf\n2box\n3lid\n2box\n2crate\n3box\n");
    EXPECT_EQ(document_.root().child(2).outline(), "2crate\n3box\n");
}

// Outline gives a child whose parent link points elsewhere the depth along
// its own links; outline() sizes its string the same way.
TEST(HostLayer, OutlineIsSizedByTheDepthsTheLibraryLists) {
    std::string text = "<r><first_with_a_long_name><second_with_a_long_name/></first_with_a_long_name>";
    for (int i = 0; i < 10; ++i) text += "<c>";
    for (int i = 0; i < 10; ++i) text += "</c>";
    Document document;
    ASSERT_TRUE(document.parse((text + "</r>").c_str()).ok);
    QJXMLElement* second = document.root().child(0).child(0).get();
    Element deepest = document.root().child(1);
    while (deepest.child_count()) deepest = deepest.child(0);
    QJXMLElement* const parent = second->parent;
    second->parent = deepest.get();  // depth 11 above it
    // The second element would normally be listed at 3; below the tenth c, at depth 11, it becomes
    // 12, which takes one more digit. A size worked out from the nesting would be one character
    // short.
    EXPECT_EQ(document.root().child(0).outline(), "2first_with_a_long_name\n12second_with_a_long_name\n");
    // Put back before the document is destroyed, so that the tree is released with consistent
    // links.
    second->parent = parent;
}

TEST_F(HostLayerTest, ListSelectsSortsAndFilters) {
    List boxes;
    // The true asks for descendants too, which is how box4 inside the crate is found; ids sort as
    // 1, 3, 4.
    EXPECT_TRUE(boxes.select("box", document_.root(), true, nullptr, "id"));
    EXPECT_EQ(Names(boxes), (std::vector<std::string>{"box1", "box3", "box4"}));
    EXPECT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[1].text(), "tools");
    EXPECT_FALSE(boxes[3]);

    List high;
    high.filter(boxes, "attrib.id.value>'2'", "id DESC");
    EXPECT_EQ(Names(high), (std::vector<std::string>{"box4", "box3"}));

    EXPECT_TRUE(high.add(document_.root().child(2)));
    // With the last argument true an element already listed is refused, so the size stays 3.
    EXPECT_FALSE(high.add(document_.root().child(2), nullptr, true));
    EXPECT_EQ(high.size(), 3);
    high.clear();
    EXPECT_EQ(high.size(), 0);
}

TEST(HostLayerOwnership, HandlesReleaseWhatTheyOwn) {
    long before = LiveBlocks();
    {
        Document document;
        document.parse("<a x='1'><b/>text</a>");
        Document copy(document.root());
        EXPECT_EQ(copy.root().to_string(), document.root().to_string());
        Document moved = std::move(document);
        EXPECT_FALSE(document);
        EXPECT_EQ(moved.root().name(), "a");

        List list;
        list.select("*", moved.root());
        List taken = std::move(list);
        EXPECT_EQ(taken.size(), 1);
        EXPECT_EQ(list.size(), 0);

        qjxmlpsr::Owned<QJXMLTag> tag = qjxmlpsr::make_tag();
        tag->SetName("t");
        // release() hands the raw pointer to the tag, which then has to free it; the handle no
        // longer does, and the final block count would show a leak.
        tag->AddAttribute(qjxmlpsr::make_attribute().release());
        qjxmlpsr::Owned<QJXMLAttribute> attribute = qjxmlpsr::make_attribute();
        attribute->Set("n", "v");
    }
    EXPECT_EQ(LiveBlocks(), before);
}

TEST(HostLayerOwnership, VersionIsServed) { EXPECT_TRUE(qjxmlpsr::version_supported()); }

}  // namespace
