/*
 * Checks a tag's name, self-closing value and attribute chain through its queries, edits, copying
 * and teardown, first with memory available and then with allocations made to fail. Most tests
 * build a tag with MakeTag, run one operation, compare the chain with expected pairs and hand the
 * tag to DeleteQJXMLTag. Where ownership or copying matters, they also compare attribute pointers
 * taken before and after the call, since equal names and values cannot tell a kept object from a
 * copy. Tables of cases drive the lookups, removals, name changes and stored pairs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "chain_view.h"
#include "heap_checks.h"
#include "model/tag.h"
#include "support/test_memory.h"

namespace {

using qjxml::test::ExpectChain;
using qjxml::test::FailsAt;
using qjxml::test::LiveBlocks;
using qjxml::test::MakeChain;
using qjxml::test::Members;
using qjxml::test::Pair;
using qjxml::test::SameText;
using qjxml::test::Show;

// Builds a tag that owns its whole chain: AddAttribute adopts what MakeChain returns, so the
// caller deletes the tag alone and must not delete the attributes. Both the name and the names or
// values in the pairs may be null. An empty list skips AddAttribute and leaves attributes null,
// the state that the first-attribute cases start from.
QJXMLTag* MakeTag(const char* name, const std::vector<Pair>& pairs) {
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetName(name);
    if (!pairs.empty()) tag->AddAttribute(MakeChain(pairs));
    return tag;
}

// The base fixture checks the heap, so a test that forgets to delete its tag fails even when its
// own expectations hold.
class TagTest : public qjxml::test::HeapCheckedTest {};

TEST_F(TagTest, NewTagAnswersEveryQuery) {
    QJXMLTag* tag = CreateQJXMLTag();
    EXPECT_EQ(tag->GetName(), nullptr);
    EXPECT_EQ(tag->nameLen, 0);
    EXPECT_EQ(tag->IsSelfClosing(), 0);
    EXPECT_EQ(tag->GetAttributeCount(), 0);
    // The cast is needed because the list's element type is deduced: a bare nullptr has its own
    // type, which conflicts with the const char* of the literals.
    for (const char* name : {"a", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(tag->HasAttribute(name), 0);
        EXPECT_EQ(tag->GetAttributeValue(name), nullptr);
    }
    for (int index : {-1, 0, 1}) {
        EXPECT_EQ(tag->GetAttributeNameAt(index), nullptr);
        EXPECT_EQ(tag->GetAttributeValueAt(index), nullptr);
    }
    // Removal reports 1 even when there is nothing to remove, so its result does not tell whether
    // an attribute was found.
    EXPECT_EQ(tag->RemoveAttribute("a"), 1);
    EXPECT_EQ(tag->RemoveAttribute(nullptr), 1);
    EXPECT_EQ(tag->attributes, nullptr);
    EXPECT_EQ(tag->Reserved(), 1);
    DeleteQJXMLTag(tag);
}

struct IndexCase {
    int index;
    const char* name;
    const char* value;
};

// The test framework finds this overload through the argument's namespace and names the failing
// case with it; without one it would print the struct's raw bytes.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << "index " << c.index; }

class IndexTest : public TagTest, public testing::WithParamInterface<IndexCase> {};

TEST_P(IndexTest, ReachesByPosition) {
    QJXMLTag* tag = MakeTag("t", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    EXPECT_EQ(tag->GetAttributeCount(), 3);
    EXPECT_PRED2(SameText, tag->GetAttributeNameAt(GetParam().index), GetParam().name);
    EXPECT_PRED2(SameText, tag->GetAttributeValueAt(GetParam().index), GetParam().value);
    DeleteQJXMLTag(tag);
}

// A negative index answers as the first attribute, so -1 and 0 both give a=1. At or past the count
// of 3 the answer is null. On an empty tag -1 is null too, as NewTagAnswersEveryQuery shows.
INSTANTIATE_TEST_SUITE_P(ThreeAttributes, IndexTest,
                         testing::Values(IndexCase{-1, "a", "1"}, IndexCase{0, "a", "1"}, IndexCase{1, "b", "2"},
                                         IndexCase{2, "c", "3"}, IndexCase{3, nullptr, nullptr},
                                         IndexCase{4, nullptr, nullptr}));

struct LookupCase {
    std::vector<Pair> attributes;
    const char* name;
    const char* value;
    // Kept apart from the value because an attribute can exist without one: for {"a", nullptr} the
    // value is null, yet has is 1.
    unsigned char has;
};

// Show prints the name because it can be null, and a null char pointer must not be streamed
// directly.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << "lookup " << Show(c.name); }

class LookupTest : public TagTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, ComparesNamesExactly) {
    QJXMLTag* tag = MakeTag("t", GetParam().attributes);
    EXPECT_PRED2(SameText, tag->GetAttributeValue(GetParam().name), GetParam().value);
    EXPECT_EQ(tag->HasAttribute(GetParam().name), GetParam().has);
    DeleteQJXMLTag(tag);
}

// Of two attributes named a, the first answers, giving 1 and not 2. Case counts, so A misses a. A
// null query matches nothing, and an empty query does not match an attribute whose name is null.
INSTANTIATE_TEST_SUITE_P(Attributes, LookupTest,
                         testing::Values(LookupCase{{{"a", "1"}, {"a", "2"}}, "a", "1", 1},
                                         LookupCase{{{"a", "1"}}, "A", nullptr, 0},
                                         LookupCase{{{"a", nullptr}}, "a", nullptr, 1},
                                         LookupCase{{{"a", "1"}}, nullptr, nullptr, 0},
                                         LookupCase{{{nullptr, "1"}}, "", nullptr, 0}));

// Removal by name: the attributes before the removed one stay the same
// objects; those after it are fresh copies with the same names and values.
struct RemoveCase {
    const char* name;
    std::vector<Pair> after;
    std::vector<int> sameAs;  // for each remaining attribute: its old position, or -1 for a fresh copy
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << "remove " << Show(c.name); }

class RemoveTest : public TagTest, public testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveTest, ReplacesTheFollowersWithCopies) {
    QJXMLTag* tag = MakeTag("t", {{"a", "1"}, {"b", "2"}, {"a", "3"}, {nullptr, "4"}});
    // The old pointers are kept for comparing addresses only. Some of these attributes are gone
    // after the removal, so they must not be read through.
    std::vector<QJXMLAttribute*> before = Members(tag->attributes);
    EXPECT_EQ(tag->RemoveAttribute(GetParam().name), 1);
    ExpectChain(tag->attributes, GetParam().after);
    std::vector<QJXMLAttribute*> after = Members(tag->attributes);
    // This has to stop the test on a mismatch, since the loop indexes sameAs by positions in
    // after.
    ASSERT_EQ(after.size(), GetParam().sameAs.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        int old = GetParam().sameAs[i];
        if (old >= 0) {
            EXPECT_EQ(after[i], before[static_cast<std::size_t>(old)]);
        } else {
            // A copy must differ from every old attribute, the removed one included. This holds
            // when the copies are allocated while the old blocks are still held; if those were
            // freed first, the heap could hand out an old address again.
            for (QJXMLAttribute* earlier : before) EXPECT_NE(after[i], earlier);
        }
    }
    DeleteQJXMLTag(tag);
}

// Removing a takes only the first match: the a=3 at position 2 stays, as a copy. Removing b keeps
// position 0 as the same object and copies the two behind it. A and the empty name match nothing,
// not even the attribute with a null name, so all four objects stay. A null name removes the whole
// chain.
INSTANTIATE_TEST_SUITE_P(
    Names, RemoveTest,
    testing::Values(RemoveCase{"a", {{"b", "2"}, {"a", "3"}, {nullptr, "4"}}, {-1, -1, -1}},
                    RemoveCase{"b", {{"a", "1"}, {"a", "3"}, {nullptr, "4"}}, {0, -1, -1}},
                    RemoveCase{"A", {{"a", "1"}, {"b", "2"}, {"a", "3"}, {nullptr, "4"}}, {0, 1, 2, 3}},
                    RemoveCase{"", {{"a", "1"}, {"b", "2"}, {"a", "3"}, {nullptr, "4"}}, {0, 1, 2, 3}},
                    RemoveCase{nullptr, {}, {}}));

TEST_F(TagTest, RemovingTheLastKeepsTheOthers) {
    QJXMLTag* tag = MakeTag("t", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    std::vector<QJXMLAttribute*> before = Members(tag->attributes);
    tag->RemoveAttribute("c");
    // The removed attribute has no followers, so nothing is copied and the first two pointers stay
    // valid. The next removal, of a, does replace b with a copy, which is why before is not used
    // again.
    EXPECT_EQ(Members(tag->attributes), std::vector<QJXMLAttribute*>(before.begin(), before.begin() + 2));
    tag->RemoveAttribute("a");
    tag->RemoveAttribute("b");
    EXPECT_EQ(tag->attributes, nullptr);
    EXPECT_EQ(tag->GetAttributeCount(), 0);
    DeleteQJXMLTag(tag);
}

TEST_F(TagTest, SecondOfTheSameNameAnswersAfterTheFirstIsRemoved) {
    QJXMLTag* tag = MakeTag("t", {{"a", "1"}, {"a", "2"}});
    tag->RemoveAttribute("a");
    EXPECT_STREQ(tag->GetAttributeValue("a"), "2");
    EXPECT_EQ(tag->GetAttributeCount(), 1);
    DeleteQJXMLTag(tag);
}

using SetAttributeCase = qjxml::test::SetPairCase;

class SetAttributeTest : public TagTest, public testing::WithParamInterface<SetAttributeCase> {};

TEST_P(SetAttributeTest, StoresThePair) {
    QJXMLTag* tag = MakeTag("t", GetParam().chain);
    EXPECT_EQ(tag->SetAttribute(GetParam().name, GetParam().value), GetParam().result);
    ExpectChain(tag->attributes, GetParam().after);
    DeleteQJXMLTag(tag);
}

// Unlike the lookups, SetAttribute ignores case when it searches: setting A to 9 on a=1 gives a=9
// and adds no second attribute. A null name is accepted only while the chain is empty; with a=1
// present it returns 0 and the chain stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Tags, SetAttributeTest,
    testing::Values(
        SetAttributeCase{"first attribute", {}, "x", "1", 1, {{"x", "1"}}},
        SetAttributeCase{"first attribute without a name", {}, nullptr, "1", 1, {{nullptr, "1"}}},
        SetAttributeCase{"first attribute without a value", {}, "x", nullptr, 1, {{"x", nullptr}}},
        SetAttributeCase{"case differs: value replaced, name kept", {{"a", "1"}}, "A", "9", 1, {{"a", "9"}}},
        SetAttributeCase{"added at the end", {{"a", "1"}}, "b", "2", 1, {{"a", "1"}, {"b", "2"}}},
        SetAttributeCase{"null name refused by the chain", {{"a", "1"}}, nullptr, "2", 0, {{"a", "1"}}}));

TEST_F(TagTest, NewAttributeGrowsTheChain) {
    QJXMLTag* tag = CreateQJXMLTag();
    QJXMLAttribute* first = tag->NewAttribute();
    EXPECT_EQ(first, tag->attributes);
    EXPECT_EQ(tag->GetAttributeCount(), 1);
    EXPECT_EQ(tag->GetAttributeNameAt(0), nullptr);
    EXPECT_EQ(tag->HasAttribute(""), 0);
    QJXMLAttribute* second = tag->NewAttribute();
    // The second attribute is linked behind the first, so the pointer to the first stays the head.
    // A name set directly on the attribute is then seen by the tag's own lookup.
    EXPECT_EQ(first->GetNext(), second);
    second->SetName("n");
    EXPECT_EQ(tag->HasAttribute("n"), 1);
    DeleteQJXMLTag(tag);
}

TEST_F(TagTest, AddAttributeAdoptsTheGivenChain) {
    QJXMLTag* tag = CreateQJXMLTag();
    // Adding null counts as success and changes nothing, both on an empty tag and, further down,
    // on a filled one.
    EXPECT_EQ(tag->AddAttribute(nullptr), 1);
    EXPECT_EQ(tag->attributes, nullptr);
    QJXMLAttribute* lone = MakeChain({{"a", "1"}});
    EXPECT_EQ(tag->AddAttribute(lone), 1);
    EXPECT_EQ(tag->attributes, lone);
    QJXMLAttribute* three = MakeChain({{"b", "2"}, {"c", "3"}, {"d", "4"}});
    EXPECT_EQ(tag->AddAttribute(three), 1);
    EXPECT_EQ(tag->GetAttributeCount(), 4);
    // The given chain is linked in whole behind the last attribute, without copying: one attribute
    // plus three makes 4, and lone points at three itself. From here the tag owns all of them.
    EXPECT_EQ(lone->GetNext(), three);
    EXPECT_EQ(tag->AddAttribute(nullptr), 1);
    EXPECT_EQ(tag->GetAttributeCount(), 4);
    DeleteQJXMLTag(tag);
}

struct NameCase {
    const char* before;
    const char* assigned;
    int nameLen;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << Show(c.before) << " to " << Show(c.assigned); }

class NameTest : public TagTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, CopiesOrReleasesTheName) {
    QJXMLTag* tag = MakeTag(GetParam().before, {});
    tag->SetName(GetParam().assigned);
    EXPECT_PRED2(SameText, tag->GetName(), GetParam().assigned);
    // A null assignment leaves no text to compare. For any other, the pointers must differ,
    // because the tag holds its own copy and does not depend on the caller's buffer.
    if (GetParam().assigned) {
        EXPECT_NE(tag->GetName(), GetParam().assigned);
    }
    EXPECT_EQ(tag->nameLen, GetParam().nameLen);
    DeleteQJXMLTag(tag);
}

INSTANTIATE_TEST_SUITE_P(Names, NameTest,
                         testing::Values(NameCase{nullptr, "name", 4}, NameCase{"a", "longer", 6},
                                         NameCase{"a", "", 0}, NameCase{"a", nullptr, 0},
                                         NameCase{nullptr, nullptr, 0}));

TEST_F(TagTest, AddAttributeRefusesOneAlreadyInTheChain) {
    QJXMLTag* tag = MakeTag("t", {{"a", "1"}, {"b", "2"}});
    // Linking a member behind the tail again would close the chain into a loop, and a walk over it
    // would never end. The refusal returns 0 and the tag still owns the member, so the test does
    // not delete it.
    for (QJXMLAttribute* member : Members(tag->attributes)) EXPECT_EQ(tag->AddAttribute(member), 0);
    ExpectChain(tag->attributes, {{"a", "1"}, {"b", "2"}});
    DeleteQJXMLTag(tag);
}

TEST_F(TagTest, SelfClosingIsStoredUnchanged) {
    QJXMLTag* tag = CreateQJXMLTag();
    // The value is kept as an int and not reduced to 0 or 1, so 2 and -7 come back as they are.
    for (int flag : {1, 2, -7, 0}) {
        tag->SetSelfClosing(flag);
        EXPECT_EQ(tag->IsSelfClosing(), flag);
        EXPECT_EQ(tag->selfClosing, flag);
    }
    DeleteQJXMLTag(tag);
}

TEST_F(TagTest, DeepCopyIsIndependent) {
    const std::vector<Pair> pairs = {{"a", "1"}, {"b", ""}, {nullptr, "3"}};
    QJXMLTag* source = MakeTag("t", pairs);
    source->SetSelfClosing(2);
    QJXMLTag* copy = qjxml::CopyTag(*source);
    EXPECT_STREQ(copy->GetName(), "t");
    EXPECT_NE(copy->name, source->name);
    EXPECT_EQ(copy->nameLen, 1);
    EXPECT_EQ(copy->IsSelfClosing(), 2);
    ExpectChain(copy->attributes, pairs);
    EXPECT_NE(copy->attributes, source->attributes);
    // Edits go both ways to show that nothing is shared: first the copy changes and the source
    // must keep its pairs, then the source drops its chain and the copy must keep its own. Setting
    // B finds b despite the case, so the expected pair is b=changed under the old name.
    copy->RemoveAttribute("a");
    copy->SetAttribute("B", "changed");
    copy->SetName("u");
    ExpectChain(source->attributes, pairs);
    EXPECT_STREQ(source->GetName(), "t");
    source->RemoveAttribute(nullptr);
    ExpectChain(copy->attributes, {{"b", "changed"}, {nullptr, "3"}});
    DeleteQJXMLTag(source);
    DeleteQJXMLTag(copy);
}

TEST_F(TagTest, CopyOfAnEmptyTagIsEmpty) {
    QJXMLTag* source = CreateQJXMLTag();
    QJXMLTag* copy = qjxml::CopyTag(*source);
    EXPECT_EQ(copy->name, nullptr);
    EXPECT_EQ(copy->attributes, nullptr);
    EXPECT_EQ(copy->selfClosing, 0);
    DeleteQJXMLTag(source);
    DeleteQJXMLTag(copy);
}

TEST_F(TagTest, DestroyReleasesNameAndChain) {
    long before = LiveBlocks();
    QJXMLTag* tag = MakeTag("t", {{"a", "1"}, {"b", "2"}});
    // The tag and its name take 2 blocks, and each attribute takes 3, for itself, its name and its
    // value: 2 + 2 * 3 = 8.
    EXPECT_EQ(LiveBlocks() - before, 8);
    // Bit 0 makes Destroy release the tag's own block as well, so no DeleteQJXMLTag follows. The
    // returned pointer is only compared.
    EXPECT_EQ(tag->Destroy(1), tag);
}

// Out of memory. Chosen outcomes: SetAttribute reports 0 when the pair could
// not be stored; SetName keeps the old name; a removal that cannot copy the
// followers keeps them as the same objects; a copy that fails leaves nothing.
TEST_F(TagTest, SetAttributeWithoutMemoryReportsZero) {
    for (bool empty : {true, false}) {
        bool hit = true;
        // Each round fails a later allocation, until n passes the last one the call makes; then
        // hit is false, the call has succeeded, and the loop ends after checking that success too.
        // A new tag per round keeps an earlier failure from affecting the next.
        for (long n = 1; hit; ++n) {
            SCOPED_TRACE(n);
            QJXMLTag* tag = MakeTag("t", empty ? std::vector<Pair>{} : std::vector<Pair>{{"a", "1"}});
            // Starts at 2, which is neither outcome, so a result that was never written cannot
            // pass for a failure or a success.
            unsigned char result = 2;
            hit = FailsAt(n, [&] { result = tag->SetAttribute("x", "y"); });
            EXPECT_EQ(result, hit ? 0 : 1);
            // A failure at any step must leave no half-made attribute in the chain: starting from
            // a=1 the count is 1 after a failure and 2 after success.
            EXPECT_EQ(tag->GetAttributeCount(), (empty ? 0 : 1) + (hit ? 0 : 1));
            DeleteQJXMLTag(tag);
        }
    }
}

TEST_F(TagTest, NewAttributeWithoutMemoryIsNull) {
    for (bool empty : {true, false}) {
        QJXMLTag* tag = MakeTag("t", empty ? std::vector<Pair>{} : std::vector<Pair>{{"a", "1"}});
        // With one attribute present this starts as a non-null pointer, so the null found
        // afterwards must come from the call.
        QJXMLAttribute* added = tag->attributes;
        EXPECT_TRUE(FailsAt(1, [&] { added = tag->NewAttribute(); }));
        EXPECT_EQ(added, nullptr);
        EXPECT_EQ(tag->GetAttributeCount(), empty ? 0 : 1);
        DeleteQJXMLTag(tag);
    }
}

// The old name may be released only once the new copy exists, and nameLen has to stay in step with
// the name that is kept.
TEST_F(TagTest, SetNameWithoutMemoryKeepsTheOldName) {
    QJXMLTag* tag = MakeTag("old", {});
    EXPECT_TRUE(FailsAt(1, [&] { tag->SetName("new name"); }));
    EXPECT_STREQ(tag->GetName(), "old");
    EXPECT_EQ(tag->nameLen, 3);
    DeleteQJXMLTag(tag);
}

TEST_F(TagTest, RemovalWithoutMemoryMovesTheFollowersThemselves) {
    bool hit = true;
    for (long n = 1; hit; ++n) {
        SCOPED_TRACE(n);
        QJXMLTag* tag = MakeTag("t", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
        std::vector<QJXMLAttribute*> before = Members(tag->attributes);
        unsigned char result = 0;
        hit = FailsAt(n, [&] { result = tag->RemoveAttribute("b"); });
        EXPECT_EQ(result, 1);
        ExpectChain(tag->attributes, {{"a", "1"}, {"c", "3"}, {"d", "4"}});
        std::vector<QJXMLAttribute*> after = Members(tag->attributes);
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[0], before[0]);
        // Both followers share one fate: either c and d are the old objects or both are copies. A
        // failure while copying d therefore also discards a finished copy of c. The removal itself
        // succeeds in every round, so result is 1 throughout.
        EXPECT_EQ(after[1] == before[2], hit);
        EXPECT_EQ(after[2] == before[3], hit);
        DeleteQJXMLTag(tag);
    }
}

TEST_F(TagTest, DeepCopyWithoutMemoryLeavesNothing) {
    QJXMLTag* source = MakeTag("t", {{"a", "1"}, {"b", nullptr}});
    // The second function receives a copy that succeeded and has to delete it after checking. The
    // source includes an attribute without a value, which must stay null in the copy and not turn
    // into an empty text.
    qjxml::test::ExpectFailedCopiesLeaveNothing([&] { return qjxml::CopyTag(*source); }, [](QJXMLTag* copy) {
        ExpectChain(copy->attributes, {{"a", "1"}, {"b", nullptr}});
        DeleteQJXMLTag(copy);
    });
    DeleteQJXMLTag(source);
}

}  // namespace
