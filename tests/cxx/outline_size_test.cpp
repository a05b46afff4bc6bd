// outline_size() against the library's own Outline, on random trees: wide
// and deep (depths of two digits), names of every length, and children
// without a tag, whose subtrees the listing leaves out.
#include "qjxmlpsr.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using qjxmlpsr::Document;
using qjxmlpsr::Element;

class RandomTree {
public:
    explicit RandomTree(unsigned seed) : random_(seed) {
        document_.parse("<r/>");
        elements_.push_back(document_.root());
        for (int i = 0; i < 300; ++i) Grow();
    }

    Element root() const { return document_.root(); }
    const std::vector<Element>& elements() const { return elements_; }

private:
    // A child of a random element, most often of a recent one, so that the
    // tree gets deep as well as wide; one in eight has no tag.
    void Grow() {
        std::size_t recent = elements_.size() < 8 ? 0 : elements_.size() - 8;
        std::size_t at = Pick(0, 2) ? Pick(recent, elements_.size() - 1) : Pick(0, elements_.size() - 1);
        Element parent = elements_[at];
        if (Pick(0, 7) == 0) {
            elements_.push_back(Element(parent.get()->AppendChild(nullptr)));
            return;
        }
        Element child = parent.append_element(std::string(Pick(1, 12), static_cast<char>('a' + Pick(0, 25))));
        ASSERT_TRUE(child);
        elements_.push_back(child);
    }
    std::size_t Pick(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random_);
    }

    std::mt19937 random_;
    Document document_;
    std::vector<Element> elements_;
};

// What the library's Outline appends, into a buffer far larger than needed.
std::string LibraryOutline(Element element) {
    std::vector<char> buffer(1 << 16, '\0');
    EXPECT_TRUE(element.get()->Outline(buffer.data()));
    return std::string(buffer.data());
}

TEST(OutlineSize, IsWhatTheLibraryAppendsOnRandomTrees) {
    int deepest = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        RandomTree tree(seed);
        for (Element element : tree.elements()) {
            std::string listing = LibraryOutline(element);
            ASSERT_EQ(element.outline_size(), listing.size());
            ASSERT_EQ(element.outline(), listing);
            deepest = std::max(deepest, element.depth());
        }
    }
    EXPECT_GE(deepest, 10);  // the trees reach depths of two digits
}

}  // namespace
