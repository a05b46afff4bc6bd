#include <gtest/gtest.h>

#include "qjxmlpsr.h"
#include "support/test_memory.h"

namespace {

using qjxml::test::LiveBlocks;

QJXMLAttribute* ChainOfThree() {
    QJXMLAttribute* first = CreateQJXMLAttribute();
    first->Set("a", "1");
    first->Set("b", "2");
    first->Set("c", "3");
    return first;
}

TEST(Delete, NullIsIgnoredByEveryExport) {
    DeleteQJXMLElement(nullptr);
    DeleteQJXMLTag(nullptr);
    DeleteQJXMLAttribute(nullptr);
    DeleteQJXMLListElement(nullptr);
}

using DeleteExport = void (*)(QJXMLObject*);

class AnyDeleteReleasesAnyKind : public testing::TestWithParam<DeleteExport> {};

TEST_P(AnyDeleteReleasesAnyKind, ChainOfThreeAttributes) {
    long before = LiveBlocks();
    GetParam()(ChainOfThree());
    EXPECT_EQ(LiveBlocks(), before);
}

TEST_P(AnyDeleteReleasesAnyKind, EveryClass) {
    long before = LiveBlocks();
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    element->AppendChild(nullptr);
    GetParam()(element);
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetAttribute("x", "y");
    GetParam()(tag);
    GetParam()(CreateQJXMLListElement());
    EXPECT_EQ(LiveBlocks(), before);
}

INSTANTIATE_TEST_SUITE_P(Exports, AnyDeleteReleasesAnyKind,
                         testing::Values(&DeleteQJXMLElement, &DeleteQJXMLTag, &DeleteQJXMLAttribute,
                                         &DeleteQJXMLListElement));

TEST(Create, ReturnsNullWhenMemoryRunsOut) {
    qjxml::test::ScopedAllocationFailure fail(1);
    EXPECT_EQ(CreateQJXMLAttribute(), nullptr);
    qjxml::test::FailRequest(1);
    EXPECT_EQ(CreateQJXMLTag(), nullptr);
    qjxml::test::FailRequest(1);
    EXPECT_EQ(CreateQJXMLElement(nullptr), nullptr);
    qjxml::test::FailRequest(1);
    EXPECT_EQ(CreateQJXMLListElement(), nullptr);
}

}  // namespace
