// Select's recursive walk on a chain of a million nested elements, run on a
// thread with a 1 MB stack, what a 32-bit Windows host's thread has.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "query_trees.h"
#include "support/test_memory.h"

namespace {

using namespace query_test;

constexpr int kDepth = 1000000;

void* RunTask(void* task) {
    (*static_cast<std::function<void()>*>(task))();
    return nullptr;
}

void OnSmallStack(std::function<void()> task) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1 << 20), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, RunTask, &task), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Level i is named a, with k = i written backwards so that the sorted list is
// not in the walk's order; every thousandth level also has a sibling named b.
class DeepChain : public testing::Test {
protected:
    DeepChain() {
        ElementPtr named = NewRoot("a");
        QJXMLElement* parent = root.get();
        for (int i = 0; i < kDepth; ++i) {
            QJXMLElement* child = CreateQJXMLElement(named.get());
            child->tag->SetAttribute("k", std::to_string(kDepth - i).c_str());
            parent->AddChild(child);
            if (i % 1000 == 0) AddChild(parent, "b");
            chain.push_back(child);
            parent = child;
        }
    }
    // From the bottom up, so that no release walks more than one level.
    ~DeepChain() override {
        for (int i = kDepth - 1; i > 0; --i) chain[i - 1]->RemoveChild(0);
        root->RemoveChild(0);
    }

    ElementPtr root = NewRoot("r");
    std::vector<QJXMLElement*> chain;
};

TEST_F(DeepChain, SelectWalksEveryLevel) {
    ListPtr list = NewList();
    OnSmallStack([&] {
        EXPECT_EQ(list->Select("a", root.get(), 1, nullptr, nullptr), 1);
        ASSERT_EQ(list->GetCount(), kDepth);
        EXPECT_EQ(list->GetAt(0), chain[0]);
        EXPECT_EQ(list->GetAt(kDepth - 1), chain[kDepth - 1]);
        EXPECT_EQ(list->Select("b", root.get(), 1, nullptr, nullptr), 1);
        EXPECT_EQ(list->GetCount(), kDepth / 1000);
        EXPECT_EQ(list->Select("*", root.get(), 1, "attrib.k.value='1'", "k DESC"), 1);
        ASSERT_EQ(list->GetCount(), 1);
        EXPECT_EQ(list->GetAt(0), chain[kDepth - 1]);
    });
}

// The first levels of the walk need no heap; when the block for deeper ones
// cannot be had, Select stops there with 0 and keeps what it found.
TEST(DeepSelect, StopsWhereItsWorkListCannotGrow) {
    ElementPtr root = NewRoot("r");
    QJXMLElement* parent = root.get();
    for (int i = 0; i < 100; ++i) parent = AddChild(parent, "a");
    ListPtr list = NewList();
    {
        qjxml::test::ScopedAllocationFailure failure(2);  // the first is the list's array
        EXPECT_EQ(list->Select("a", root.get(), 1, nullptr, nullptr), 0);
    }
    EXPECT_EQ(list->GetCount(), 33);
    EXPECT_EQ(list->Select("a", root.get(), 1, nullptr, nullptr), 1);
    EXPECT_EQ(list->GetCount(), 100);
}

}  // namespace
