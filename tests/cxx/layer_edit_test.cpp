// Edits through the layer's Element: each one done, refused, or failed for
// want of memory. A refused or failed edit leaves the tree as it was, and an
// owned child changes hands only when the library took it: every test ends
// with as many live blocks as it began with.
#include "qjxmlpsr.hpp"

#include "support/test_memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

using qjxml::test::LiveBlocks;
using qjxml::test::ScopedAllocationFailure;
using qjxmlpsr::Document;
using qjxmlpsr::Element;
using qjxmlpsr::Owned;

constexpr const char* kShelf = "<shelf><box id='1'>nails</box><lid/><box id='2'/></shelf>";

class LayerEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = LiveBlocks();
        document_ = std::make_unique<Document>();
        ASSERT_TRUE(document_->parse(kShelf).ok);
        shelf_ = document_->root();
    }
    void TearDown() override {
        document_.reset();
        EXPECT_EQ(LiveBlocks(), before_);
    }

    // The tree as written, for comparing before and after a refused edit.
    std::string Written() const { return shelf_.to_string(); }

    long before_ = 0;
    std::unique_ptr<Document> document_;
    Element shelf_;
};

// A name is taken exactly when "<name/>" reads back as that name.
TEST_F(LayerEditTest, NamedChildrenTakeOnlyNamesThatReadBack) {
    for (std::string_view name : {"box", "a-b.c", "x:y", "_1", "\xc3\xa9t\xc3\xa9", "N123"}) {
        SCOPED_TRACE(std::string(name));
        Element child = shelf_.append_element(name);
        ASSERT_TRUE(child);
        EXPECT_EQ(child.name(), name);
        EXPECT_EQ(child.parent(), shelf_);
        EXPECT_EQ(shelf_.child(shelf_.child_count() - 1), child);
        EXPECT_EQ(child.to_string(), std::string("<").append(name).append("/>"));
        EXPECT_FALSE(child.has_attribute("id"));
    }
    const std::string before = Written();
    for (std::string_view name : {std::string_view(""), std::string_view("a b"), std::string_view(" a"),
                                  std::string_view("a/"), std::string_view("a>"), std::string_view("a=b"),
                                  std::string_view("a'b"), std::string_view("a\"b"), std::string_view("a;b"),
                                  std::string_view("a\tb"), std::string_view("a\0b", 3), std::string_view("!--x"),
                                  std::string_view("?pi"), std::string_view("![CDATA[x"), std::string_view("a/><b")}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(shelf_.append_element(name));
        EXPECT_FALSE(qjxmlpsr::named_element(name));
    }
    EXPECT_EQ(Written(), before);
    EXPECT_FALSE(Element().append_element("box"));
}

// "<a/>" that gains content through the layer is written with an end tag,
// and the output reads back as the edited tree.
TEST_F(LayerEditTest, ASelfClosingElementGainingContentGetsAnEndTag) {
    Element lid = shelf_.child(1);
    ASSERT_TRUE(lid.self_closing());
    EXPECT_TRUE(lid.append_element("knob"));
    EXPECT_FALSE(lid.self_closing());
    Element box = shelf_.child(2);
    EXPECT_TRUE(box.set_text("screws"));
    Element knob = shelf_.child(1).child(0);
    EXPECT_TRUE(knob.set_text(""));
    EXPECT_TRUE(knob.self_closing());  // an empty text is no content

    const std::string written = Written();
    EXPECT_EQ(written, "<shelf><box id='1'>nails</box><lid><knob/></lid><box id='2'>screws</box></shelf>");
    Document reread;
    ASSERT_TRUE(reread.parse(written).ok);
    EXPECT_EQ(reread.root().to_string(), written);
}

TEST_F(LayerEditTest, AdoptingPassesOwnershipOnlyWhenTaken) {
    Owned<QJXMLElement> owned = qjxmlpsr::named_element("tray");
    ASSERT_TRUE(owned);
    QJXMLElement* const tray = owned.get();
    Element adopted = shelf_.adopt(owned);
    EXPECT_EQ(adopted.get(), tray);
    EXPECT_FALSE(owned);
    EXPECT_EQ(adopted.parent(), shelf_);

    Document other;
    ASSERT_TRUE(other.parse("<bin><nut/></bin>").ok);
    Element bin = shelf_.adopt(other);
    EXPECT_EQ(bin.to_string(), "<bin><nut/></bin>");
    EXPECT_FALSE(other);
    EXPECT_TRUE(other.parse("<again/>").ok);  // a fresh root
    EXPECT_EQ(other.root().name(), "again");

    Owned<QJXMLElement> kept = qjxmlpsr::named_element("kept");
    EXPECT_FALSE(Element().adopt(kept));
    EXPECT_TRUE(kept);
    Owned<QJXMLElement> none;
    EXPECT_FALSE(shelf_.adopt(none));
    EXPECT_EQ(Written(), "<shelf><box id='1'>nails</box><lid/><box id='2'/><tray/><bin><nut/></bin></shelf>");
}

// Adoptions the library refuses: a document adopting its own root or an
// ancestor of the adopting element, which would make a cycle. The document
// keeps its tree and releases it.
TEST_F(LayerEditTest, AdoptingOnesOwnTreeIsRefused) {
    const std::string before = Written();
    EXPECT_FALSE(shelf_.adopt(*document_));
    Element nut = shelf_.child(0).append_element("nut");
    ASSERT_TRUE(nut);
    EXPECT_FALSE(nut.adopt(*document_));
    EXPECT_TRUE(*document_);
    EXPECT_EQ(document_->root(), shelf_);
    EXPECT_TRUE(shelf_.child(0).remove_child(0));
    EXPECT_EQ(Written(), before);
}

// The child array cannot grow: the library refuses, the handle keeps its
// element (released with it, no leak), the tree stays.
TEST_F(LayerEditTest, AdoptingWithoutMemoryKeepsOwnership) {
    Owned<QJXMLElement> owned = qjxmlpsr::named_element("tray");
    Document other;
    ASSERT_TRUE(other.parse("<bin/>").ok);
    const std::string before = Written();
    {
        ScopedAllocationFailure no_memory(1, true);
        EXPECT_FALSE(shelf_.adopt(owned));
        EXPECT_FALSE(shelf_.adopt(other));
        EXPECT_FALSE(shelf_.append_element("box"));
    }
    EXPECT_TRUE(owned);
    EXPECT_EQ(other.root().name(), "bin");
    EXPECT_EQ(Written(), before);
}

TEST_F(LayerEditTest, CopiesGoAtTheEndOrAtTheClampedIndex) {
    Element copy = shelf_.append_copy(shelf_.child(0));
    EXPECT_NE(copy, shelf_.child(0));
    EXPECT_EQ(copy.to_string(), "<box id='1'>nails</box>");
    EXPECT_EQ(copy.parent(), shelf_);

    struct Case {
        int index;
        int placed;
    };
    const Element lid = shelf_.child(1);  // an insertion moves no object
    for (Case c : {Case{-3, 0}, Case{2, 2}, Case{99, 6}}) {
        SCOPED_TRACE(c.index);
        Element inserted = shelf_.insert_copy(c.index, lid);
        EXPECT_EQ(inserted, shelf_.child(c.placed));
        EXPECT_EQ(inserted.name(), "lid");
    }

    Element shelf_copy = shelf_.child(0).insert_copy(0, shelf_);  // an ancestor, as it was before
    EXPECT_EQ(shelf_copy.child_count(), 7);
    EXPECT_EQ(shelf_copy.child(0).to_string(), "<lid/>");
}

TEST_F(LayerEditTest, RefusedOrFailedCopiesChangeNothing) {
    const std::string before = Written();
    EXPECT_FALSE(shelf_.append_copy(Element()));
    EXPECT_FALSE(shelf_.insert_copy(0, Element()));
    EXPECT_FALSE(Element().append_copy(shelf_));
    EXPECT_FALSE(Element().insert_copy(0, shelf_));
    {
        ScopedAllocationFailure no_memory(1, true);
        EXPECT_FALSE(shelf_.append_copy(shelf_.child(0)));
        EXPECT_FALSE(shelf_.insert_copy(1, shelf_.child(0)));
    }
    EXPECT_EQ(Written(), before);
}

TEST_F(LayerEditTest, RemovalsSayWhetherSomethingWentAway) {
    EXPECT_FALSE(shelf_.remove_child(-1));
    EXPECT_FALSE(shelf_.remove_child(3));
    EXPECT_FALSE(shelf_.remove_children("BOX"));
    EXPECT_FALSE(shelf_.remove_children(static_cast<const char*>(nullptr)));  // never "every child"
    EXPECT_FALSE(shelf_.remove_attribute("id"));
    EXPECT_FALSE(shelf_.child(0).remove_attribute("ID"));
    EXPECT_FALSE(shelf_.child(0).remove_attribute(nullptr));
    EXPECT_FALSE(Element().remove_child(0));
    EXPECT_FALSE(Element().remove_children());
    EXPECT_FALSE(Element().remove_attribute("id"));
    EXPECT_EQ(Written(), kShelf);

    EXPECT_TRUE(shelf_.child(0).remove_attribute("id"));
    EXPECT_TRUE(shelf_.remove_child(1));
    EXPECT_EQ(Written(), "<shelf><box>nails</box><box id='2'/></shelf>");
    EXPECT_TRUE(shelf_.remove_children("box"));
    EXPECT_EQ(shelf_.child_count(), 0);
    EXPECT_FALSE(shelf_.remove_children());

    ASSERT_TRUE(shelf_.append_element("a"));
    EXPECT_TRUE(shelf_.remove_children());
    EXPECT_EQ(Written(), "<shelf></shelf>");
}

TEST_F(LayerEditTest, AttributesAreSetOnTaggedElementsOnly) {
    Element box = shelf_.child(0);
    EXPECT_TRUE(box.set_attribute("id", "7"));
    EXPECT_TRUE(box.set_attribute("ID", "8"));  // any letter case: the stored name stays
    EXPECT_TRUE(box.set_attribute("kind", "a & b"));
    EXPECT_EQ(box.to_string(), "<box id='8' kind='a &amp; b'>nails</box>");

    EXPECT_FALSE(box.set_attribute(nullptr, "v"));
    EXPECT_FALSE(box.set_attribute("n", nullptr));
    Document empty;
    EXPECT_FALSE(empty.root().set_attribute("n", "v"));  // no tag to hold it
    EXPECT_FALSE(Element().set_attribute("n", "v"));
    {
        ScopedAllocationFailure no_memory(1, true);
        EXPECT_FALSE(box.set_attribute("other", "v"));
    }
    EXPECT_EQ(box.to_string(), "<box id='8' kind='a &amp; b'>nails</box>");
}

TEST_F(LayerEditTest, TextsAreStoredAsGiven) {
    Element box = shelf_.child(0);
    EXPECT_TRUE(box.set_text("  a &amp; <b>  "));
    EXPECT_EQ(box.text(), "  a &amp; <b>  ");
    {
        ScopedAllocationFailure no_memory(1, true);
        EXPECT_FALSE(box.set_text(std::string(1000, 'x')));
    }
    EXPECT_EQ(box.text(), "  a &amp; <b>  ");
    EXPECT_FALSE(box.set_text(nullptr));
    EXPECT_FALSE(Element().set_text("t"));
    EXPECT_TRUE(box.remove_text());
    EXPECT_EQ(box.get()->text, nullptr);
    EXPECT_FALSE(Element().remove_text());
}

}  // namespace
