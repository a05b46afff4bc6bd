/*
 * Builds chains of attributes from tables of name/value pairs, applies one operation and reads the
 * whole chain back, so that a change in the wrong place shows as well as a missing one. MakeChain
 * links the pairs in order and ExpectChain compares names, values and stored lengths, keeping null
 * apart from an empty string. The test owns the first attribute and through it the rest, so one
 * delete at the end releases the chain, including whatever was appended. The parameterised suites
 * hold their cases in tables, and the last tests repeat operations with a chosen memory request
 * made to fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_view.h"
#include "heap_checks.h"
#include "model/attribute.h"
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

class AttributeTest : public qjxml::test::HeapCheckedTest {};

TEST_F(AttributeTest, NewAttributeIsEmpty) {
    QJXMLAttribute* attribute = CreateQJXMLAttribute();
    EXPECT_EQ(attribute->GetName(), nullptr);
    EXPECT_EQ(attribute->GetValue(), nullptr);
    EXPECT_EQ(attribute->GetNext(), nullptr);
    EXPECT_EQ(attribute->nameLen, 0);
    EXPECT_EQ(attribute->valueLen, 0);
    // The cast gives the null the same type as the two literals; with a bare nullptr the type of
    // the braced list could not be deduced.
    for (const char* name : {"a", "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(Show(name));
        EXPECT_EQ(attribute->FindValue(name), nullptr);
        // A null argument is not found either, although the new attribute's own name is null: two
        // missing names do not count as equal.
        EXPECT_EQ(attribute->Contains(name), 0);
    }
    DeleteQJXMLAttribute(attribute);
}

// A null found is ambiguous, as it stands both for a name that is missing and for one that has no
// value. The contained field separates them: 0 for the first, 1 for the second.
struct LookupCase {
    std::vector<Pair> chain;
    const char* name;
    const char* found;  // FindValue's result
    unsigned char contained;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << "lookup " << Show(c.name); }

class LookupTest : public AttributeTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, FindsTheFirstExactName) {
    QJXMLAttribute* chain = MakeChain(GetParam().chain);
    EXPECT_PRED2(SameText, chain->FindValue(GetParam().name), GetParam().found);
    EXPECT_EQ(chain->Contains(GetParam().name), GetParam().contained);
    DeleteQJXMLAttribute(chain);
}

// The name a occurs twice with different values, so a result of 1 or 3 tells which of the two an
// operation reached.
const std::vector<Pair> kA1B2A3 = {{"a", "1"}, {"b", "2"}, {"a", "3"}};

INSTANTIATE_TEST_SUITE_P(
    Chains, LookupTest,
    testing::Values(LookupCase{kA1B2A3, "a", "1", 1}, LookupCase{kA1B2A3, "b", "2", 1},
                    LookupCase{kA1B2A3, "A", nullptr, 0}, LookupCase{kA1B2A3, "c", nullptr, 0},
                    LookupCase{kA1B2A3, "", nullptr, 0}, LookupCase{kA1B2A3, nullptr, nullptr, 0},
                    // the search stops at the first of the name, even without a value
                    LookupCase{{{"a", nullptr}, {"a", "2"}}, "a", nullptr, 1},
                    // a nameless attribute equals no name, not even the empty one
                    LookupCase{{{nullptr, "1"}, {"", "2"}}, "", "2", 1}));

using SetCase = qjxml::test::SetPairCase;

class SetTest : public AttributeTest, public testing::WithParamInterface<SetCase> {};

TEST_P(SetTest, PlacesThePair) {
    QJXMLAttribute* chain = MakeChain(GetParam().chain);
    // The addresses are noted before the call, since ExpectChain sees contents and would accept a
    // chain rebuilt from new attributes.
    std::vector<QJXMLAttribute*> before = Members(chain);
    EXPECT_EQ(chain->Set(GetParam().name, GetParam().value), GetParam().result);
    ExpectChain(chain, GetParam().after);
    std::vector<QJXMLAttribute*> members = Members(chain);
    // Attributes that were there before must remain the same objects in the same order. Adding c
    // to three attributes gives four, and the loop compares the first three; the added one has no
    // earlier address to match.
    for (std::size_t i = 0; i < before.size() && i < members.size(); ++i) EXPECT_EQ(members[i], before[i]);
    DeleteQJXMLAttribute(chain);
}

// Set ignores case, while FindValue and Contains do not: setting A on the first chain changes a,
// yet looking up A there finds nothing. The walk stops at the first attribute that is nameless or
// has the name, whichever comes first. With a, a nameless one and b, setting b=5 fills the
// nameless one and leaves the later b=2 alone.
INSTANTIATE_TEST_SUITE_P(
    Chains, SetTest,
    testing::Values(
        SetCase{"case differs: first a takes the value, keeps its name", kA1B2A3, "A", "9", 1,
                {{"a", "9"}, {"b", "2"}, {"a", "3"}}},
        SetCase{"new name is added at the end", kA1B2A3, "c", "4", 1,
                {{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}}},
        SetCase{"null name changes nothing", kA1B2A3, nullptr, "4", 0, kA1B2A3},
        SetCase{"a new attribute takes the pair", {}, "x", "1", 1, {{"x", "1"}}},
        SetCase{"the first nameless attribute takes the pair", {{"a", "1"}, {nullptr, nullptr}, {"b", "2"}}, "b",
                "5", 1, {{"a", "1"}, {"b", "5"}, {"b", "2"}}},
        SetCase{"nameless attribute loses its old value", {{nullptr, "old"}}, "b", nullptr, 1, {{"b", nullptr}}},
        SetCase{"null value removes the value", {{"a", "1"}}, "a", nullptr, 1, {{"a", nullptr}}},
        SetCase{"empty value is kept apart from none", {{"a", "1"}}, "B", "", 1, {{"a", "1"}, {"B", ""}}},
        SetCase{"added with no value", {{"a", "1"}}, "b", nullptr, 1, {{"a", "1"}, {"b", nullptr}}}));

TEST_F(AttributeTest, ValueRemovedBySetIsStillContained) {
    QJXMLAttribute* chain = MakeChain({{"a", "1"}});
    chain->Set("a", nullptr);
    EXPECT_EQ(chain->FindValue("a"), nullptr);
    // Contains goes by the name alone, so a null from FindValue must not be read as proof that the
    // attribute is gone.
    EXPECT_EQ(chain->Contains("a"), 1);
    DeleteQJXMLAttribute(chain);
}

TEST_F(AttributeTest, FoundNameAfterSetIsTheNewOne) {
    QJXMLAttribute* chain = MakeChain({{"a", "1"}, {nullptr, nullptr}, {"b", "2"}});
    chain->Set("b", "5");
    // The chain now holds b=5 ahead of the old b=2. The lookup stops at the earlier one, which
    // hides the stale duplicate.
    EXPECT_STREQ(chain->FindValue("b"), "5");
    DeleteQJXMLAttribute(chain);
}

enum class Field { Name, Value };

// The setter runs twice, first with before and then with assigned; after is the text expected in
// the chosen field. The same test body serves names and values through field.
struct AssignCase {
    const char* title;
    Field field;
    const char* before;
    const char* assigned;
    const char* after;
};

void PrintTo(const AssignCase& c, std::ostream* os) { *os << c.title; }

class AssignTest : public AttributeTest, public testing::WithParamInterface<AssignCase> {};

TEST_P(AssignTest, CopiesOrReleasesTheBlock) {
    const AssignCase& c = GetParam();
    QJXMLAttribute* attribute = CreateQJXMLAttribute();
    bool name = c.field == Field::Name;
    if (name) attribute->SetName(c.before); else attribute->SetValue(c.before);
    // The text goes through a string of the test's own, whose address can then be compared with
    // the stored block. A null cannot be held in a std::string, so it is replaced here and passed
    // on as nullptr in the calls below.
    std::string assigned = c.assigned ? c.assigned : "";
    if (name) attribute->SetName(c.assigned ? assigned.c_str() : nullptr);
    else attribute->SetValue(c.assigned ? assigned.c_str() : nullptr);
    const char* block = name ? attribute->GetName() : attribute->GetValue();
    int length = name ? attribute->nameLen : attribute->valueLen;
    EXPECT_PRED2(SameText, block, c.after) << Show(block);
    // The length is 0 for a null block and for an empty one, so it cannot tell the two apart; the
    // comparison of the text above does that.
    EXPECT_EQ(length, c.after ? static_cast<int>(std::string(c.after).size()) : 0);
    if (c.assigned) {
        EXPECT_NE(block, assigned.c_str());  // copied, never adopted
    }
    // The other field was not set and must still be null, which catches a setter that writes to
    // the wrong block.
    EXPECT_EQ(name ? attribute->GetValue() : attribute->GetName(), nullptr);
    DeleteQJXMLAttribute(attribute);
}

INSTANTIATE_TEST_SUITE_P(Fields, AssignTest,
                         testing::Values(AssignCase{"name set", Field::Name, nullptr, "abc", "abc"},
                                         AssignCase{"name replaced", Field::Name, "x", "longer", "longer"},
                                         AssignCase{"name emptied", Field::Name, "x", "", ""},
                                         AssignCase{"name removed", Field::Name, "x", nullptr, nullptr},
                                         AssignCase{"no name stays none", Field::Name, nullptr, nullptr, nullptr},
                                         AssignCase{"value set", Field::Value, nullptr, "1", "1"},
                                         AssignCase{"value emptied", Field::Value, "abc", "", ""},
                                         AssignCase{"value removed", Field::Value, "abc", nullptr, nullptr}));

TEST_F(AttributeTest, NameMaySetFromItsOwnBlock) {
    QJXMLAttribute* attribute = CreateQJXMLAttribute();
    attribute->SetName("prefix:name");
    // The argument points into the block that is being replaced: skipping the 7 characters of
    // "prefix:" leaves "name", of length 4. The setter therefore has to copy the new text before
    // it releases the old block.
    attribute->SetName(attribute->GetName() + 7);
    EXPECT_STREQ(attribute->GetName(), "name");
    EXPECT_EQ(attribute->nameLen, 4);
    attribute->SetValue("value");
    attribute->SetValue(attribute->GetValue());
    EXPECT_STREQ(attribute->GetValue(), "value");
    DeleteQJXMLAttribute(attribute);
}

// The receiving chain has three attributes, so lengthAfter is 3 plus adoptedLength: a chain of
// three gives 6, and null leaves 3.
struct AppendCase {
    const char* title;
    int adoptedLength;  // 0 for a null pointer
    int lengthAfter;
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.title; }

class AppendTest : public AttributeTest, public testing::WithParamInterface<AppendCase> {};

TEST_P(AppendTest, AdoptsAtTheEnd) {
    QJXMLAttribute* chain = MakeChain({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    QJXMLAttribute* adopted = nullptr;
    if (GetParam().adoptedLength > 0) {
        std::vector<Pair> pairs(static_cast<std::size_t>(GetParam().adoptedLength), Pair{"x", "y"});
        adopted = MakeChain(pairs);
    }
    // Null is accepted as an empty chain and also reports 1; 0 is the answer for a refused
    // attribute.
    EXPECT_EQ(chain->Append(adopted), 1);
    std::vector<QJXMLAttribute*> members = Members(chain);
    EXPECT_EQ(static_cast<int>(members.size()), GetParam().lengthAfter);
    if (adopted) {
        // Index 3 is the first place after the original three. It must hold the very object passed
        // in, because Append links and does not copy.
        EXPECT_EQ(members[3], adopted);
    }
    // The adopted attributes now belong to the chain, so deleting them separately would release
    // them twice.
    DeleteQJXMLAttribute(chain);
}

INSTANTIATE_TEST_SUITE_P(Chains, AppendTest,
                         testing::Values(AppendCase{"lone attribute", 1, 4}, AppendCase{"null", 0, 3},
                                         AppendCase{"attribute with two successors", 3, 6}));

// An attribute already in the chain, found by the walk to its end, is
// refused: linking it again would close a loop.
TEST_F(AttributeTest, AppendRefusesAMemberOfTheChain) {
    QJXMLAttribute* chain = MakeChain({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // The members include the first attribute itself, so the chain is also asked to append its own
    // head.
    for (QJXMLAttribute* member : Members(chain)) EXPECT_EQ(chain->Append(member), 0);
    // Here the walk begins at b, not at the head, and still meets c before the end.
    EXPECT_EQ(Members(chain)[1]->Append(Members(chain)[2]), 0);
    ExpectChain(chain, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    DeleteQJXMLAttribute(chain);
}

TEST_F(AttributeTest, AppendNewAddsAnEmptyLastAttribute) {
    QJXMLAttribute* chain = MakeChain({{"a", "1"}, {"b", "2"}});
    QJXMLAttribute* added = chain->AppendNew();
    ASSERT_NE(added, nullptr);
    // The returned pointer is the linked attribute itself, so a caller can go on from it without
    // walking the chain again.
    EXPECT_EQ(chain->GetNext()->GetNext(), added);
    ExpectChain(chain, {{"a", "1"}, {"b", "2"}, {nullptr, nullptr}});
    DeleteQJXMLAttribute(chain);
}

TEST_F(AttributeTest, DestroyingTheFirstReleasesTheWholeChain) {
    long before = LiveBlocks();
    QJXMLAttribute* chain = MakeChain({{"a", "1"}, {"b", nullptr}, {nullptr, "3"}});
    // Seven blocks are three attributes, the names a and b, and the values 1 and 3. A null name or
    // value takes no block.
    EXPECT_EQ(LiveBlocks() - before, 7);
    // The returned address is compared but not followed, as the attribute has been released by
    // then. For the same reason no delete comes after it.
    EXPECT_EQ(chain->Destroy(1), chain);
}

TEST_F(AttributeTest, ReservedChangesNothing) {
    QJXMLAttribute* chain = MakeChain(kA1B2A3);
    chain->Reserved();
    ExpectChain(chain, kA1B2A3);
    DeleteQJXMLAttribute(chain);
}

TEST_F(AttributeTest, DeepCopyIsIndependent) {
    // The pairs cover null and empty on both sides, so a copy that turned one into the other would
    // fail the comparison.
    const std::vector<Pair> pairs = {{"a", "1"}, {nullptr, ""}, {"", nullptr}};
    QJXMLAttribute* source = MakeChain(pairs);
    QJXMLAttribute* copy = qjxml::CopyChain(source);
    ExpectChain(copy, pairs);
    std::vector<QJXMLAttribute*> from = Members(source);
    std::vector<QJXMLAttribute*> to = Members(copy);
    for (std::size_t i = 0; i < from.size(); ++i) {
        EXPECT_NE(to[i], from[i]);
        // Two null names are equal pointers, so the check for separate blocks applies just where
        // the source has a block.
        if (from[i]->name) {
            EXPECT_NE(to[i]->name, from[i]->name);
        }
        if (from[i]->value) {
            EXPECT_NE(to[i]->value, from[i]->value);
        }
    }
    copy->SetValue("changed");
    // The second attribute is nameless and takes d=4 in place of its empty value, so the copy
    // still has three attributes in the last check.
    copy->Set("d", "4");
    ExpectChain(source, pairs);
    // The source is changed only after it was compared, so sharing is looked for in both
    // directions: first copy to source, then source to copy.
    source->SetName("z");
    source->Append(CreateQJXMLAttribute());
    ExpectChain(copy, {{"a", "changed"}, {"d", "4"}, {"", nullptr}});
    DeleteQJXMLAttribute(source);
    DeleteQJXMLAttribute(copy);
}

TEST_F(AttributeTest, CopyOfNoChainIsNull) { EXPECT_EQ(qjxml::CopyChain(nullptr), nullptr); }

// A chain far longer than any stack could walk by recursion.
TEST_F(AttributeTest, LongChainIsWalkedWithoutRecursion) {
    const int length = 1000000;
    QJXMLAttribute* chain = CreateQJXMLAttribute();
    QJXMLAttribute* last = chain;
    for (int i = 1; i < length; ++i) {
        last->SetName("n");
        // Appending from the last attribute leaves no successors to walk; calling it on the head
        // would walk the growing chain each time. The loop runs 999999 times, so last ends as the
        // millionth attribute, still nameless until it gets "end" below.
        last = last->AppendNew();
    }
    last->SetName("end");
    EXPECT_EQ(chain->Contains("missing"), 0);
    // Null is right although the name is there: "end" has no value until the Set that follows.
    // Each of these calls has to go to the far end of the chain.
    EXPECT_EQ(chain->FindValue("end"), nullptr);
    EXPECT_EQ(chain->Set("end", "1"), 1);
    EXPECT_STREQ(last->GetValue(), "1");
    EXPECT_EQ(chain->Append(CreateQJXMLAttribute()), 1);
    DeleteQJXMLAttribute(chain);
}

// Out of memory: every request of each operation fails in turn. The chosen
// outcomes: a failed copy leaves the old block, Set reports 0 when the pair
// could not be stored, and nothing is ever left allocated.
struct FailureCase {
    const char* title;
    std::vector<Pair> chain;
    const char* name;
    const char* value;
    std::vector<Pair> stored;  // the chain once the pair was stored
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.title; }

class SetFailureTest : public AttributeTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SetFailureTest, ReportsZeroAndChangesNothing) {
    const FailureCase& c = GetParam();
    bool hit = true;
    // Request n fails in round n, and hit says whether the operation got that far. If Set needs
    // two requests, rounds 1 and 2 fail, and round 3 completes, expects success and ends the loop.
    // The number of requests thus need not be known here.
    for (long n = 1; hit; ++n) {
        SCOPED_TRACE(n);
        // The chain is built anew for each round and outside the lambda, so its own requests are
        // not the ones made to fail.
        QJXMLAttribute* chain = MakeChain(c.chain);
        // 2 is neither of the expected answers, so it would show if the assignment in the lambda
        // had not taken place.
        unsigned char result = 2;
        hit = FailsAt(n, [&] { result = chain->Set(c.name, c.value); });
        EXPECT_EQ(result, hit ? 0 : 1);
        ExpectChain(chain, hit ? c.chain : c.stored);
        DeleteQJXMLAttribute(chain);
    }
}

// The three cases are the three ways to store a pair: a new attribute, a nameless one and an
// existing value. The nameless case must read null=old after any failure, so a new name may not
// stay behind when the value cannot be copied.
INSTANTIATE_TEST_SUITE_P(
    Chains, SetFailureTest,
    testing::Values(FailureCase{"added at the end", {{"a", "1"}}, "b", "2", {{"a", "1"}, {"b", "2"}}},
                    FailureCase{"nameless takes the pair", {{nullptr, "old"}}, "b", "2", {{"b", "2"}}},
                    FailureCase{"value replaced", {{"a", "1"}}, "A", "22", {{"a", "22"}}}));

TEST_F(AttributeTest, FailedCopyOfANameOrValueKeepsTheOldBlock) {
    QJXMLAttribute* attribute = MakeChain({{"old", "was"}});
    EXPECT_TRUE(FailsAt(1, [&] { attribute->SetName("longer name"); }));
    EXPECT_TRUE(FailsAt(1, [&] { attribute->SetValue("longer value"); }));
    ExpectChain(attribute, {{"old", "was"}});
    DeleteQJXMLAttribute(attribute);
}

TEST_F(AttributeTest, AppendNewWithoutMemoryLeavesTheChain) {
    QJXMLAttribute* chain = MakeChain({{"a", "1"}});
    // Starting from a non-null pointer makes the null below a result of AppendNew and not a
    // leftover.
    QJXMLAttribute* added = chain;
    EXPECT_TRUE(FailsAt(1, [&] { added = chain->AppendNew(); }));
    EXPECT_EQ(added, nullptr);
    ExpectChain(chain, {{"a", "1"}});
    DeleteQJXMLAttribute(chain);
}

TEST_F(AttributeTest, DeepCopyWithoutMemoryLeavesNothing) {
    QJXMLAttribute* source = MakeChain(kA1B2A3);
    // The first lambda makes a copy and the second receives one that succeeded; it checks the copy
    // and deletes it, since a copy is owned apart from its source.
    qjxml::test::ExpectFailedCopiesLeaveNothing([&] { return qjxml::CopyChain(source); },
                                                [](QJXMLAttribute* copy) {
                                                    ExpectChain(copy, kA1B2A3);
                                                    DeleteQJXMLAttribute(copy);
                                                });
    DeleteQJXMLAttribute(source);
}

}  // namespace
