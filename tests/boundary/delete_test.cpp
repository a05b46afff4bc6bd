/*
 * Checks that the exported create and delete functions and slot 0 balance their memory. Each test
 * reads the count of live blocks, makes and releases objects, and expects the count to return to
 * where it started. The last test instead makes allocation fail and expects null from the create
 * functions.
 */
#include <gtest/gtest.h>

#include "platform/memory.h"
#include "qjxmlpsr.h"
#include "support/test_memory.h"

namespace {

using qjxml::test::LiveBlocks;

// The caller holds only the first attribute, so deleting that one pointer has to release the whole
// chain for the block count to balance.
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

// The parameter takes the base class, so each export is also handed objects of classes other than
// the one it is named for.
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

QJXMLObject* NamedTag() {
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetName("t");
    return tag;
}

QJXMLObject* ElementWithText() {
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    element->SetText("x");
    element->AppendChild(nullptr);
    return element;
}

QJXMLObject* List() { return CreateQJXMLListElement(); }

QJXMLObject* Chain() { return ChainOfThree(); }

// Slot 0 with flags 0 releases what the object owns but leaves its own block,
// as a host's destructor call on an object it placed itself expects.
TEST(Destroy, FlagZeroKeepsTheObjectsOwnBlock) {
    for (QJXMLObject* (*make)() : {&Chain, &NamedTag, &ElementWithText, &List}) {
        long before = LiveBlocks();
        QJXMLObject* object = make();
        EXPECT_EQ(object->Destroy(0), object);
        // The one block left is the object's own; anything more would be a name, text, child or
        // later attribute that Destroy(0) missed.
        EXPECT_EQ(LiveBlocks(), before + 1);
        // Frees the raw block only, since the destructor has already run.
        qjxml::Release(object);
        EXPECT_EQ(LiveBlocks(), before);
    }
}

TEST(Create, ReturnsNullWhenMemoryRunsOut) {
    qjxml::test::ScopedAllocationFailure fail(1);
    EXPECT_EQ(CreateQJXMLAttribute(), nullptr);
    // The failure is armed again before each further create, so that each one meets its own
    // refused request.
    qjxml::test::FailRequest(1);
    EXPECT_EQ(CreateQJXMLTag(), nullptr);
    qjxml::test::FailRequest(1);
    EXPECT_EQ(CreateQJXMLElement(nullptr), nullptr);
    qjxml::test::FailRequest(1);
    EXPECT_EQ(CreateQJXMLListElement(), nullptr);
}

}  // namespace
