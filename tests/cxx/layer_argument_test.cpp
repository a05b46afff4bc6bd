// String arguments: a std::string_view need not end in a NUL, so the layer
// hands the library a terminated copy, inline or (when long) on the heap;
// a string holding a NUL is refused rather than cut short.
#include "qjxmlpsr.hpp"

#include "support/test_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using qjxml::test::LiveBlocks;
using qjxmlpsr::Document;
using qjxmlpsr::Element;
using qjxmlpsr::List;
using qjxmlpsr::NulTerminated;

// Views into one buffer, each followed by more text rather than a NUL.
constexpr std::string_view kWords = "idXboxXtwoXattrib.id.value>'1'Xid DESCX";
// Read up to a NUL, kId would run on as "idXboxX..." and match no attribute, so a missing copy
// shows up in the results below.
constexpr std::string_view kId = kWords.substr(0, 2);
constexpr std::string_view kBox = kWords.substr(3, 3);
constexpr std::string_view kTwo = kWords.substr(7, 3);
// Nineteen characters from index 11: attrib.id.value>'1'. The X at index 30 separates it from the
// sort order.
constexpr std::string_view kCondition = kWords.substr(11, 19);
constexpr std::string_view kDescending = kWords.substr(31, 7);

class LayerArgumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = LiveBlocks();
        // The second box carries both id and idX, so a name taken one character too long would
        // read 'no' instead of '2'.
        ASSERT_TRUE(document_.parse("<shelf><box id='1'/><box id='2' idX='no'/><crate/></shelf>").ok);
        shelf_ = document_.root();
    }
    void TearDown() override {
        document_ = Document();
        EXPECT_EQ(LiveBlocks(), before_);
    }

    long before_ = 0;
    Document document_;
    Element shelf_;
};

TEST(NulTerminatedArgument, CopiesOnlyWhatNeedsANul) {
    const char* pointer = "abc";
    NulTerminated from_pointer(pointer);
    // Pointers and std::strings already end in a NUL, so the same address is passed on and the
    // source has to outlive the argument.
    EXPECT_EQ(from_pointer.c_str(), pointer);
    std::string owned = "abc";
    NulTerminated from_string(owned);
    EXPECT_EQ(from_string.c_str(), owned.c_str());
    EXPECT_EQ(from_string.size(), 3u);

    for (std::size_t length : {std::size_t(0), std::size_t(5), std::size_t(127), std::size_t(128), std::size_t(5000)}) {
        SCOPED_TRACE(length);
        // One character longer than the view, so that a 'q' and not a NUL follows it; a copy that
        // went one too far would give length + 1.
        std::string text(length + 1, 'q');
        NulTerminated copy(std::string_view(text.data(), length));
        ASSERT_TRUE(copy.usable());
        EXPECT_NE(copy.c_str(), text.data());
        EXPECT_EQ(std::string(copy.c_str()), text.substr(0, length));
        EXPECT_EQ(copy.size(), length);
    }

    NulTerminated null_pointer(static_cast<const char*>(nullptr));
    // ok() rejects an inner NUL; usable() also requires a string to be there.
    EXPECT_TRUE(null_pointer.ok());
    EXPECT_FALSE(null_pointer.usable());
    // The explicit length 3 is needed: without it the literal would end at its NUL and become "a".
    EXPECT_FALSE(NulTerminated(std::string_view("a\0b", 3)).ok());
    EXPECT_FALSE(NulTerminated(std::string("a\0b", 3)).ok());
}

TEST_F(LayerArgumentTest, ReadersTakeViewsWithoutANul) {
    Element second = shelf_.child(1);
    EXPECT_EQ(second.attribute(kId), "2");
    EXPECT_TRUE(second.has_attribute(kId));
    EXPECT_TRUE(shelf_.child(0).has_attribute(std::string("id")));
    EXPECT_FALSE(shelf_.child(0).has_attribute(kWords.substr(0, 3)));  // "idX"
    EXPECT_EQ(second.attribute(std::string_view("id\0X", 4)), "");    // not "id"
}

TEST_F(LayerArgumentTest, ListsTakeViewsWithoutANul) {
    List boxes;
    EXPECT_TRUE(boxes.select(kBox, shelf_, false, kCondition, kDescending));
    // The condition id > '1' leaves just the second box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], shelf_.child(1));

    List all;
    all.select("*", shelf_);
    List filtered;
    EXPECT_TRUE(filtered.filter(all, std::string("attrib.id"), kDescending));
    // The bare attribute condition keeps the two boxes that have an id, highest first; adding the
    // crate then makes 3.
    EXPECT_EQ(filtered[0], shelf_.child(1));
    EXPECT_TRUE(filtered.add(shelf_.child(2), kId));
    EXPECT_EQ(filtered.size(), 3);

    // Cut at the NUL this would select both boxes and make the size 2.
    EXPECT_FALSE(boxes.select(std::string_view("box\0", 4), shelf_));
    EXPECT_EQ(boxes.size(), 1);  // a refused argument leaves the list as it was
    EXPECT_FALSE(filtered.filter(all, std::string_view("attrib.id\0", 10)));
    EXPECT_FALSE(filtered.add(shelf_.child(0), std::string_view("i\0d", 3)));
    EXPECT_EQ(filtered.size(), 3);
}

TEST_F(LayerArgumentTest, EditsTakeViewsWithoutANul) {
    Element crate = shelf_.child(2);
    EXPECT_TRUE(crate.set_attribute(kId, kTwo));
    EXPECT_TRUE(crate.set_text(kBox));
    EXPECT_TRUE(crate.append_element(kTwo));
    EXPECT_EQ(crate.to_string(), "<crate id='two'>box<two/></crate>");
    EXPECT_TRUE(crate.remove_children(kTwo));
    EXPECT_TRUE(crate.remove_attribute(kId));
    // Both boxes go, so the crate moves from index 2 to 0 and the old handle may not be used
    // again.
    EXPECT_TRUE(shelf_.remove_children(kBox));
    EXPECT_EQ(shelf_.to_string(), "<shelf><crate>box</crate></shelf>");

    crate = shelf_.child(0);  // the removal replaced it by a copy
    const std::string long_text(300, 't');
    EXPECT_TRUE(crate.set_text(std::string_view(long_text)));
    EXPECT_EQ(crate.text(), long_text);
}

TEST_F(LayerArgumentTest, EditsRefuseStringsHoldingANul) {
    const std::string before = shelf_.to_string();
    Element box = shelf_.child(0);
    const std::string with_nul("id\0x", 4);
    // Cut at its NUL the name would be id, which the box has, so a shortened argument would change
    // or remove a real attribute and the written tree would differ.
    EXPECT_FALSE(box.set_attribute(with_nul, "v"));
    EXPECT_FALSE(box.set_attribute("v", std::string_view(with_nul)));
    EXPECT_FALSE(box.set_text(with_nul));
    EXPECT_FALSE(box.remove_attribute(with_nul));
    EXPECT_FALSE(shelf_.remove_children(std::string("box\0", 4)));
    EXPECT_EQ(shelf_.to_string(), before);
}

}  // namespace
