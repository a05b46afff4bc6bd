// Every walk over a tree on a chain of a million nested elements built with
// AddChild, each run on a 1 MB stack: a walk that recursed once per level
// would overflow it. Each walk is a CTest test of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qjxmlpsr.h"
#include "qjxmlpsr.hpp"
#include "small_stack.h"
#include "support/test_memory.h"

namespace {

constexpr int kDepth = 1000000;

QJXMLElement* NewTagged(const char* name) {
    QJXMLElement* empty = CreateQJXMLElement(nullptr);
    QJXMLElement* tagged = CreateQJXMLElement(empty);
    DeleteQJXMLElement(empty);
    if (tagged) tagged->tag->SetName(name);
    return tagged;
}

// <a> in <a> in <a>..., depth levels, each adopted by the one above.
QJXMLElement* BuildChain(int depth) {
    QJXMLElement* level = NewTagged("a");
    QJXMLElement* top = CreateQJXMLElement(level);
    QJXMLElement* bottom = top;
    for (int i = 1; i < depth; ++i) {
        QJXMLElement* next = CreateQJXMLElement(level);
        if (!next || !bottom->AddChild(next)) break;
        bottom = next;
    }
    DeleteQJXMLElement(level);
    return top;
}

// The elements from top down along first children.
std::vector<QJXMLElement*> Path(QJXMLElement* top) {
    std::vector<QJXMLElement*> path;
    for (QJXMLElement* at = top; at; at = at->GetChild(0)) path.push_back(at);
    return path;
}

// The depth of a chain of one child per level, each named a and held by
// the level above; 0 when it has any other shape.
int ChainDepth(const QJXMLElement* top) {
    int depth = 0;
    for (const QJXMLElement* at = top; at; at = at->GetChild(0), ++depth) {
        const char* name = at->GetName();
        if (at->GetChildCount() > 1 || !name || std::string(name) != "a") return 0;
        if (at->GetChildCount() == 1 && at->GetChild(0)->GetParent() != at) return 0;
    }
    return depth;
}

// Releases a deep tree without recursing, whatever the library's own
// destruction does: each leaf is removed from the bottom up.
void Dismantle(QJXMLElement* root) {
    std::vector<QJXMLElement*> path = Path(root);
    for (std::size_t i = path.size(); i-- > 1;) path[i - 1]->RemoveChild(0);
    DeleteQJXMLElement(root);
}

std::string ExpectedXml(int depth) {
    std::string xml;
    xml.reserve(7u * static_cast<std::size_t>(depth));
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml;
}

std::string ExpectedOutline(int depth) {
    std::string listing;
    for (int level = 1; level <= depth; ++level) listing += std::to_string(level) + "a\n";
    return listing;
}

class DeepChain : public ::testing::Test {
protected:
    void SetUp() override {
        liveBefore_ = qjxml::test::LiveBlocks();
        chain_ = BuildChain(kDepth);
        ASSERT_EQ(ChainDepth(chain_), kDepth);
    }

    void TearDown() override {
        if (chain_) Dismantle(chain_);
        EXPECT_EQ(qjxml::test::LiveBlocks(), liveBefore_);
    }

    void OnSmallStack(const std::function<void()>& walk) { ASSERT_TRUE(reliability::RunOnSmallStack(walk)); }

    // A root holding a child x, then the chain: removing x moves the chain
    // down by a deep copy.
    QJXMLElement* ChainAfterSibling() {
        QJXMLElement* holder = NewTagged("holder");
        holder->AddChild(NewTagged("x"));
        holder->AddChild(chain_);
        chain_ = holder;
        return holder;
    }

    QJXMLElement* chain_ = nullptr;
    long liveBefore_ = 0;
};

// Each new level adopts the chain built so far: an adoption checks for a
// loop only by walking up from the adopter, which stands alone here, so the
// chain still builds in linear time.
TEST_F(DeepChain, AdoptingTheChainFromAboveStaysLinear) {
    QJXMLElement* top = chain_;
    for (int i = 0; i < kDepth; ++i) {
        QJXMLElement* above = NewTagged("a");
        ASSERT_EQ(above->AddChild(top), 1);
        top = above;
    }
    chain_ = top;
    EXPECT_EQ(ChainDepth(chain_), 2 * kDepth);
    EXPECT_EQ(Path(chain_).back()->AddChild(chain_), 0);
}

TEST_F(DeepChain, DeleteReleasesEveryLevel) {
    OnSmallStack([this] { DeleteQJXMLElement(chain_); });
    chain_ = nullptr;
}

TEST_F(DeepChain, RemoveChildAtTheTopReleasesTheLevelsBelow) {
    unsigned char removed = 0;
    OnSmallStack([&] { removed = chain_->RemoveChild(0); });
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(chain_->GetChildCount(), 0);
}

TEST_F(DeepChain, CreateWithSourceCopiesEveryLevel) {
    QJXMLElement* copy = nullptr;
    OnSmallStack([&] { copy = CreateQJXMLElement(chain_); });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(ChainDepth(copy), kDepth);
    Dismantle(copy);
}

TEST_F(DeepChain, AppendChildCopiesEveryLevel) {
    QJXMLElement* holder = CreateQJXMLElement(nullptr);
    QJXMLElement* child = nullptr;
    OnSmallStack([&] { child = holder->AppendChild(chain_); });
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), holder);
    EXPECT_EQ(ChainDepth(child), kDepth);
    Dismantle(holder);
}

TEST_F(DeepChain, InsertChildCopiesEveryLevel) {
    QJXMLElement* holder = CreateQJXMLElement(nullptr);
    unsigned char inserted = 0;
    OnSmallStack([&] { inserted = holder->InsertChild(0, chain_); });
    ASSERT_EQ(inserted, 1);
    EXPECT_EQ(holder->GetChild(0)->GetParent(), holder);
    EXPECT_EQ(ChainDepth(holder->GetChild(0)), kDepth);
    Dismantle(holder);
}

TEST_F(DeepChain, RemoveChildMovesALaterChainByCopy) {
    QJXMLElement* holder = ChainAfterSibling();
    OnSmallStack([&] { holder->RemoveChild(0); });
    ASSERT_EQ(holder->GetChildCount(), 1);
    EXPECT_EQ(holder->GetChild(0)->GetParent(), holder);
    EXPECT_EQ(ChainDepth(holder->GetChild(0)), kDepth);
}

TEST_F(DeepChain, RemoveChildrenMovesALaterChainByCopy) {
    QJXMLElement* holder = ChainAfterSibling();
    OnSmallStack([&] { holder->RemoveChildren("x"); });
    ASSERT_EQ(holder->GetChildCount(), 1);
    EXPECT_EQ(ChainDepth(holder->GetChild(0)), kDepth);
}

TEST_F(DeepChain, GetLengthMeasuresEveryLevel) {
    int length = 0;
    OnSmallStack([&] { length = chain_->GetLength(); });
    EXPECT_EQ(length, 7 * kDepth);
}

TEST_F(DeepChain, ToStringWritesEveryLevel) {
    const std::string expected = ExpectedXml(kDepth);
    std::vector<char> buffer(expected.size() + 1, 'x');
    int written = 0;
    OnSmallStack([&] { written = chain_->ToString(buffer.data()); });
    ASSERT_EQ(written, static_cast<int>(expected.size()));
    EXPECT_TRUE(std::string(buffer.data()) == expected);
}

TEST_F(DeepChain, OutlineListsEveryLevel) {
    const std::string expected = ExpectedOutline(kDepth);
    std::vector<char> buffer(expected.size() + 1, 'x');
    buffer[0] = '\0';
    unsigned char listed = 0;
    OnSmallStack([&] { listed = chain_->Outline(buffer.data()); });
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(std::string(buffer.data()) == expected);
}

TEST_F(DeepChain, RecursiveSelectListsEveryLevelInDocumentOrder) {
    QJXMLListElement* list = CreateQJXMLListElement();
    unsigned char selected = 0;
    OnSmallStack([&] { selected = list->Select("a", chain_, 1, nullptr, nullptr); });
    EXPECT_EQ(selected, 1);
    std::vector<QJXMLElement*> path = Path(chain_);
    ASSERT_EQ(list->GetCount(), kDepth - 1);
    int outOfOrder = 0;
    for (int i = 0; i < list->GetCount(); ++i) outOfOrder += list->GetAt(i) != path[static_cast<std::size_t>(i) + 1];
    EXPECT_EQ(outOfOrder, 0);
    DeleteQJXMLListElement(list);
}

TEST_F(DeepChain, SelectOfChildrenListsTheOneChild) {
    QJXMLListElement* list = CreateQJXMLListElement();
    unsigned char selected = 0;
    OnSmallStack([&] { selected = list->Select("a", chain_, 0, "attrib.*", nullptr); });
    EXPECT_EQ(selected, 1);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0), chain_->GetChild(0));
    DeleteQJXMLListElement(list);
}

TEST_F(DeepChain, CppLayerWritesEveryLevel) {
    std::string written;
    OnSmallStack([&] { written = qjxmlpsr::Element(chain_).to_string(); });
    EXPECT_TRUE(written == ExpectedXml(kDepth));
}

TEST_F(DeepChain, CppLayerListsEveryLevel) {
    std::string listing;
    OnSmallStack([&] { listing = qjxmlpsr::Element(chain_).outline(); });
    EXPECT_TRUE(listing == ExpectedOutline(kDepth));
}

}  // namespace
