// The output walks keep their path on the heap: a chain of a million
// elements built by hand is measured, written and listed on a thread with
// the 1 MB stack of a 32-bit Windows host. When the path cannot be had from
// the heap, each walk fails in its own way and stores nothing.
#include <gtest/gtest.h>
#include <pthread.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qjxmlpsr.hpp"
#include "support/test_memory.h"
#include "tree_builder.h"
#include "under_valgrind.h"

namespace {

using outputtest::Tagged;

constexpr std::size_t kHostStack = 1024 * 1024;

void* RunWork(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

void OnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kHostStack), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, RunWork, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A chain of elements named d, each the only child of the one before, with
// the text t on the deepest. Released leaf first, so that releasing it needs
// no deep walk.
class Chain {
public:
    explicit Chain(int depth) {
        levels_.push_back(Tagged("d"));
        for (int i = 1; i < depth; ++i) {
            levels_.push_back(Tagged("d"));
            levels_[i - 1]->AddChild(levels_[i]);
        }
        levels_.back()->SetText("t");
    }
    ~Chain() {
        for (std::size_t i = levels_.size() - 1; i > 0; --i) levels_[i - 1]->RemoveChild(0);
        DeleteQJXMLElement(levels_[0]);
    }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    QJXMLElement* Root() const { return levels_[0]; }
    int Depth() const { return static_cast<int>(levels_.size()); }

    std::string Text() const {
        std::string text;
        for (int i = 0; i < Depth(); ++i) text += "<d>";
        text += 't';
        for (int i = 0; i < Depth(); ++i) text += "</d>";
        return text;
    }
    std::string Listing() const {
        std::string listing;
        for (int i = 1; i <= Depth(); ++i) listing += std::to_string(i) + "d\n";
        return listing;
    }

private:
    std::vector<QJXMLElement*> levels_;
};

TEST(DeepChain, EveryOutputWalkWorksOnAHostStack) {
    Chain chain(outputtest::UnderValgrind() ? 100000 : 1000000);
    const std::string text = chain.Text();
    const std::string listing = chain.Listing();
    OnSmallStack([&] {
        QJXMLElement* root = chain.Root();
        EXPECT_EQ(root->GetLength(), static_cast<int>(text.size()));
        std::string buffer(text.size() + 1, '#');
        EXPECT_EQ(root->ToString(&buffer[0]), static_cast<int>(text.size()));
        EXPECT_TRUE(buffer == text + '\0');
        std::string lines(listing.size() + 1, '\0');
        EXPECT_EQ(root->Outline(&lines[0]), 1);
        EXPECT_TRUE(lines == listing + '\0');
        qjxmlpsr::Element view(root);
        EXPECT_TRUE(view.to_string() == text);
        EXPECT_TRUE(view.outline() == listing);
    });
}

// Deeper than the levels a walk keeps without the heap.
TEST(DeepChain, NoMemoryForThePathFailsEachWalkWithoutStoring) {
    Chain chain(200);
    QJXMLElement* root = chain.Root();
    qjxml::test::ScopedAllocationFailure noMemory(1, true);
    EXPECT_EQ(root->GetLength(), INT_MAX);
    std::string buffer(chain.Text().size() + 8, '#');
    int position = 3;
    root->Write(&buffer[0], &position);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(root->ToString(&buffer[0]), 0);
    EXPECT_EQ(buffer[0], '\0');
    std::string lines = "kept";
    lines.resize(chain.Listing().size() + 8, '\0');
    EXPECT_EQ(root->Outline(&lines[0]), 0);
    EXPECT_STREQ(lines.c_str(), "kept");
}

TEST(DeepChain, ShallowWalksNeedNoMemory) {
    Chain chain(40);
    QJXMLElement* root = chain.Root();
    qjxml::test::ScopedAllocationFailure noMemory(1, true);
    EXPECT_EQ(root->GetLength(), static_cast<int>(chain.Text().size()));
    std::string buffer(chain.Text().size() + 1, '#');
    EXPECT_EQ(root->ToString(&buffer[0]), static_cast<int>(chain.Text().size()));
    std::string lines(chain.Listing().size() + 1, '\0');
    EXPECT_EQ(root->Outline(&lines[0]), 1);
    EXPECT_EQ(lines.c_str(), chain.Listing());
}

}  // namespace
