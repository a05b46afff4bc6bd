/*
 * Checks how a query condition such as attrib.id.value='5' is classified, split into a name
 * pattern, an operator and a value pattern, and then tested against an element. The early suites
 * take these steps one at a time from tables of literal cases. Split joins the first two by
 * handing the kind from ClassifyCondition to SplitQueryCondition, and the later suites reuse it.
 * The Satisfies fixture runs the whole path over a small element tree, ending in
 * PreparedCondition. The last test counts allocation requests to find where a split starts to need
 * the heap.
 */
#include "query/conditions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "query/prepared_query.h"
#include "query/value_test.h"
#include "query_trees.h"
#include "support/test_memory.h"

namespace {

using namespace qjxml;
using namespace query_test;

struct ClassCase {
    const char* condition;
    ConditionKind kind;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter of
// a failed case. The table holds a null condition, so Shown is handed null as well as text.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << Shown(c.condition); }

class ClassifyConditions : public testing::TestWithParam<ClassCase> {};

TEST_P(ClassifyConditions, GivesTheKind) { EXPECT_EQ(ClassifyCondition(GetParam().condition), GetParam().kind); }

// Classification looks only at how the condition starts. One character after "attrib." is enough,
// so "attrib..x" counts as an attribute condition here although the Malformed table expects its
// split to fail. "body.text" and "value" count only when an operator character follows: "value>"
// does, "value" and "valuex'" do not. Case matters, as "Attrib.x" shows.
INSTANTIATE_TEST_SUITE_P(Conditions, ClassifyConditions,
                         testing::Values(ClassCase{nullptr, ConditionNone}, ClassCase{"", ConditionNone},
                                         ClassCase{"attrib.", ConditionNone}, ClassCase{"attrib.x", ConditionAttribute},
                                         ClassCase{"attrib..x", ConditionAttribute},
                                         ClassCase{"Attrib.x", ConditionNone}, ClassCase{"body.text", ConditionNone},
                                         ClassCase{"body.textx", ConditionNone},
                                         ClassCase{"body.text='a'", ConditionBodyText},
                                         ClassCase{"body.text<", ConditionBodyText},
                                         ClassCase{"value='x'", ConditionValue}, ClassCase{"value>", ConditionValue},
                                         ClassCase{"value", ConditionNone}, ClassCase{"valuex'", ConditionNone},
                                         ClassCase{"foo", ConditionNone}, ClassCase{"attrib", ConditionNone}));

struct OperatorCase {
    const char* text;
    QueryOperator op;
};
void PrintTo(const OperatorCase& c, std::ostream* os) { *os << Shown(c.text); }

class Operators : public testing::TestWithParam<OperatorCase> {};

TEST_P(Operators, AreRead) { EXPECT_EQ(ParseOperator(GetParam().text), GetParam().op); }

// The quote that opens the value belongs to what is read: "<=" alone is invalid, "<='" is not.
// Two-character operators are taken whole, so ">='" is not read as ">", and the swapped form "=>'"
// is refused.
INSTANTIATE_TEST_SUITE_P(Conditions, Operators,
                         testing::Values(OperatorCase{"='", OpEqual}, OperatorCase{">'", OpGreater},
                                         OperatorCase{"<'", OpLess}, OperatorCase{">='", OpGreaterOrEqual},
                                         OperatorCase{"<='", OpLessOrEqual}, OperatorCase{"<>'", OpNotEqual},
                                         OperatorCase{"=='", OpInvalid}, OperatorCase{"=>'", OpInvalid},
                                         OperatorCase{"=5", OpInvalid}, OperatorCase{"=", OpInvalid},
                                         OperatorCase{"<", OpInvalid}, OperatorCase{"<=", OpInvalid},
                                         OperatorCase{">=", OpInvalid}, OperatorCase{"<<'", OpInvalid},
                                         OperatorCase{"", OpInvalid}, OperatorCase{nullptr, OpInvalid}));

// Splits through the heap-or-stack work strings, as the queries do.
struct Split {
    // Classification runs first because the splitter takes the kind as an argument. A null
    // condition goes through both calls as well.
    explicit Split(const char* condition)
        : ok(SplitQueryCondition(condition, ClassifyCondition(condition), work, &parsed)) {}
    // Members are initialized in the order they are declared, and the initializer of ok fills work
    // and parsed. Both must therefore stay above ok, or the split would write into objects not yet
    // constructed.
    WorkBuffer work;
    ParsedCondition parsed;
    bool ok;
};

// An empty name or value means that the condition has no such part; the kind expected for it is
// then PatternPlain.
struct SplitCase {
    const char* condition;
    const char* name;
    const char* value;
    QueryOperator op;  // checked only with a value part
    PatternKind nameKind;
    PatternKind valueKind;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << Shown(c.condition); }

class Splits : public testing::TestWithParam<SplitCase> {};

TEST_P(Splits, IntoTheirParts) {
    const SplitCase& c = GetParam();
    Split split(c.condition);
    // Stops the case here on a failed split, before the parts are read.
    ASSERT_EQ(split.ok, 1);
    EXPECT_STREQ(split.parsed.namePattern, c.name);
    EXPECT_STREQ(split.parsed.valuePattern, c.value);
    if (*c.value) {
        EXPECT_EQ(split.parsed.op, c.op);
    }
    EXPECT_EQ(split.parsed.nameKind, c.nameKind);
    EXPECT_EQ(split.parsed.valueKind, c.valueKind);
    EXPECT_EQ(split.parsed.kind, ClassifyCondition(c.condition));
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, Splits,
    testing::Values(SplitCase{"attrib.id.value='5'", "id", "5", OpEqual, PatternPlain, PatternPlain},
                    SplitCase{"attrib.id.value>='5'", "id", "5", OpGreaterOrEqual, PatternPlain, PatternPlain},
                    SplitCase{"attrib.id.value<>'5'", "id", "5", OpNotEqual, PatternPlain, PatternPlain},
                    SplitCase{"attrib.id.value='5'junk", "id", "5", OpEqual, PatternPlain, PatternPlain},
                    SplitCase{"attrib.id.value<'a\\'b'", "id", "a\\", OpLess, PatternPlain, PatternEscaped},
                    SplitCase{"attrib.id", "id", "", OpInvalid, PatternPlain, PatternPlain},
                    SplitCase{"attrib.*", "*", "", OpInvalid, PatternWildcard, PatternPlain},
                    SplitCase{"attrib.a*.value='b'", "a*", "b", OpEqual, PatternWildcard, PatternPlain},
                    SplitCase{"attrib.a'*", "a'*", "", OpInvalid, PatternWildcard, PatternPlain},
                    SplitCase{"attrib.n.value>'x\\.y*'", "n", "x\\.y*", OpGreater, PatternPlain,
                              PatternEscapedWildcard},
                    SplitCase{"body.text='a*'", "", "a*", OpEqual, PatternPlain, PatternWildcard},
                    SplitCase{"body.text<='m'x", "", "m", OpLessOrEqual, PatternPlain, PatternPlain},
                    SplitCase{"value='x'", "", "", OpInvalid, PatternPlain, PatternPlain},
                    SplitCase{"foo", "", "", OpInvalid, PatternPlain, PatternPlain},
                    SplitCase{nullptr, "", "", OpInvalid, PatternPlain, PatternPlain}));

class Malformed : public testing::TestWithParam<const char*> {};

TEST_P(Malformed, FailsToSplit) { EXPECT_EQ(Split(GetParam()).ok, 0); }

// These all start like an attribute or body text condition, so it is the split that has to refuse
// them. Among the reasons are a missing or empty quoted value, a second dot not followed by
// "value" in lower case, and ".value" without an operator. A wildcard name may have a plain value,
// but a wildcard in both, as in attrib.a*.value='b*', is refused.
INSTANTIATE_TEST_SUITE_P(Conditions, Malformed,
                         testing::Values("attrib.id.value=5", "attrib.id.value=''", "attrib.id.value='5", "attrib..x",
                                         "attrib.a.b", "attrib.id.value=='5'", "attrib.a'b", "attrib.a*.value='b*'",
                                         "attrib.id.", "attrib.id.valu='5'", "attrib.id.Value='5'", "attrib.id.value",
                                         "body.text=x", "body.text=''", "body.text='x", "body.text=>'x'",
                                         "body.text=='x'"));

TEST(TestOperator, FollowsTheTable) {
    // Results for the comparisons -1, 0, 1 and 2 (a missing value).
    struct Row {
        QueryOperator op;
        // One digit per comparison result, found at index c + 1: for "0111" the result -1 reads
        // the leading 0, and the missing value 2 reads the last 1.
        const char* holds;
    };
    // A missing value satisfies the three operators of two characters (>=, <= and <>) and none of
    // the others.
    const Row rows[] = {{OpEqual, "0100"},       {OpGreater, "0010"},  {OpLess, "1000"},   {OpGreaterOrEqual, "0111"},
                        {OpLessOrEqual, "1101"}, {OpNotEqual, "1011"}, {OpInvalid, "0000"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.op);
        for (int c = -1; c <= 2; ++c) EXPECT_EQ(TestOperator(row.op, c), row.holds[c + 1] - '0') << c;
    }
}

// The operator is read with the value on the left: pattern "5", value "6" and OpGreater ask
// whether "6" > "5".
struct ValueCase {
    const char* pattern;
    const char* value;
    QueryOperator op;
    unsigned char holds;
};
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << Shown(c.pattern) << " op " << c.op << " " << Shown(c.value);
}

class Values : public testing::TestWithParam<ValueCase> {};

TEST_P(Values, AreTestedByThePatternKind) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(TestValue(c.pattern, c.value, c.op, ClassifyPattern(c.pattern)), c.holds);
}

// Values are ordered as text, not as numbers, so "50" is greater than "5" but "10" is not. An
// escaped pattern is compared without its backslash: a\b equals "ab". A null value meets <> when
// the pattern is escaped, as the missing result 2 does in TestOperator, but not when it is plain.
// A wildcard pattern does not order: "z" is not greater than x\.y*.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Values,
    testing::Values(ValueCase{"a*", "abc", OpEqual, 1}, ValueCase{"a*", "abc", OpNotEqual, 0},
                    ValueCase{"a*", "b", OpEqual, 0}, ValueCase{"a*", nullptr, OpEqual, 0},
                    ValueCase{"a\\b", "ab", OpEqual, 1}, ValueCase{"a\\b", "ab", OpGreaterOrEqual, 1},
                    ValueCase{"a\\b", "b", OpGreater, 1}, ValueCase{"a\\b", nullptr, OpNotEqual, 1},
                    ValueCase{"a\\b", nullptr, OpEqual, 0}, ValueCase{"a\\b", nullptr, OpLess, 0},
                    ValueCase{"5", "6", OpGreater, 1}, ValueCase{"5", "50", OpGreater, 1},
                    ValueCase{"5", "10", OpGreater, 0}, ValueCase{"5", "5", OpGreater, 0},
                    ValueCase{"5", "5", OpLessOrEqual, 1}, ValueCase{"5", nullptr, OpNotEqual, 0},
                    ValueCase{"x\\.y*", "x.yz", OpEqual, 1}, ValueCase{"x\\.y*", "xzyz", OpEqual, 0},
                    ValueCase{"x\\.y*", "x.yz", OpNotEqual, 0}, ValueCase{"x\\.y*", "z", OpGreater, 0}));

// One element per row of the table below, built once.
class Satisfies : public testing::Test {
protected:
    void SetUp() override {
        root = NewRoot("root");
        Add("id", {{"id", "5"}});
        Add("ID", {{"ID", "5"}});
        Add("bare");
        Add("n6", {{"n", "6"}});
        Add("n50", {{"n", "50"}});
        Add("n10", {{"n", "10"}});
        Add("n5", {{"n", "5"}});
        Add("z", {}, "z");
        Add("a", {}, "a");
        // The attribute without a name comes first on purpose, so that the table can show what it
        // does to the search for the "id" behind it.
        Add("nameless-first", {{nullptr, "1"}, {"id", "5"}});
        // This child has no name to be found by, so its pointer is kept apart. The tree under root
        // owns it.
        untagged = root->AppendChild(nullptr);
        Add("no-value", {{"a", nullptr}});
        Add("ab-ac", {{"ab", "b"}, {"ac", "c"}});
        Add("x.yz", {{"v", "x.yz"}}, "x.yz");
    }
    void Add(const char* name, std::initializer_list<query_test::Attr> attributes = {}, const char* text = nullptr) {
        AddChild(root.get(), name, attributes, text);
    }
    // Finds the first child with exactly this name; case counts, which keeps "id" and "ID" apart.
    // Children without a name are skipped, since comparing a std::string with a null pointer is
    // undefined. The word "untagged" yields the nameless child, and an unknown name yields null,
    // which the test asserts against.
    QJXMLElement* Named(const std::string& name) const {
        for (int i = 0; i < root->GetChildCount(); ++i) {
            const char* childName = root->GetChild(i)->GetName();
            if (childName && name == childName) return root->GetChild(i);
        }
        return name == "untagged" ? untagged : nullptr;
    }
    ElementPtr root;
    QJXMLElement* untagged = nullptr;
};

TEST_F(Satisfies, TheConditionTable) {
    struct Row {
        const char* condition;
        const char* element;
        unsigned char holds;
    };
    // A bare attrib.* holds even without attributes, but with a value part some attribute must
    // match. A nameless attribute hides those after it: nameless-first has id='5', yet attrib.id
    // fails there. A wildcard name tries further attributes, so attrib.a*.value='c' passes over
    // ab='b' and holds on ac='c'. A missing attribute fails even <>. Missing body text fails
    // <>'ab' but meets <>'a\b', following the plain and escaped rules for null values.
    const Row rows[] = {
        {"attrib.id", "id", 1},
        {"attrib.id", "ID", 0},
        {"attrib.id", "bare", 0},
        {"attrib.*", "bare", 1},
        {"attrib.*", "untagged", 1},
        {"attrib.*", "nameless-first", 1},
        {"attrib.id", "nameless-first", 0},
        {"attrib.i*", "nameless-first", 0},
        {"attrib.*.value='5'", "nameless-first", 0},
        {"attrib.id", "untagged", 0},
        {"attrib.n.value>'5'", "n6", 1},
        {"attrib.n.value>'5'", "n50", 1},
        {"attrib.n.value>'5'", "n10", 0},
        {"attrib.n.value>'5'", "n5", 0},
        {"attrib.n.value>='5'", "n5", 1},
        {"attrib.n.value<>'5'", "n5", 0},
        {"attrib.n.value<>'5'", "n6", 1},
        {"attrib.n.value<>'5'", "bare", 0},
        {"attrib.id.value='5'", "id", 1},
        {"attrib.id.value='\\5'", "id", 1},
        {"attrib.id.value>'\\4'", "id", 1},
        {"attrib.id.value='a\\'b'", "id", 0},
        {"attrib.a", "no-value", 1},
        {"attrib.a.value<>'x'", "no-value", 0},
        {"attrib.\\a.value<>'x'", "no-value", 0},
        {"attrib.a*", "ab-ac", 1},
        {"attrib.a*.value='c'", "ab-ac", 1},
        {"attrib.ac.value='c'", "ab-ac", 1},
        {"attrib.ac.value='b'", "ab-ac", 0},
        {"attrib.ab.value='c'", "ab-ac", 0},
        {"attrib.a.value='c'", "no-value", 0},
        {"attrib.a*.value='d'", "ab-ac", 0},
        {"attrib.*.value='b'", "ab-ac", 1},
        {"attrib.\\a*.value='c'", "ab-ac", 1},
        {"attrib.v.value='x\\.y*'", "x.yz", 1},
        {"body.text='*'", "bare", 1},
        {"body.text='*'", "untagged", 1},
        {"body.text>'m'", "z", 1},
        {"body.text>'m'", "a", 0},
        {"body.text='a'", "a", 1},
        {"body.text='z*'", "z", 1},
        {"body.text<>'ab'", "bare", 0},
        {"body.text<>'a\\b'", "bare", 1},
        {"body.text>='a\\b'", "bare", 1},
        {"body.text>'a\\b'", "bare", 0},
        {"body.text='x\\.y*'", "x.yz", 1},
        {"body.text<>'x\\.y*'", "x.yz", 0},
        {"foo", "id", 0},
        {"value='5'", "id", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.condition) + " on " + row.element);
        Split split(row.condition);
        ASSERT_EQ(split.ok, 1);
        QJXMLElement* element = Named(row.element);
        ASSERT_NE(element, nullptr);
        // The rows "foo" and "value='5'" split without error into empty parts, so they reach this
        // call too and must give 0 under AdmitsNone.
        EXPECT_EQ(PreparedCondition(split.parsed, UnknownCondition::AdmitsNone).Admits(element, true), row.holds);
    }
}

// Conditions of up to 63 bytes split in place, longer ones in a heap block;
// both ways give the same parts.
TEST(SplitQueryCondition, SplitsAlikeOnBothSidesOfTheInPlaceArea) {
    for (std::size_t length = 55; length <= 75; ++length) {
        const std::string prefix = "attrib.id.value='";
        // The prefix takes 17 bytes and the closing quote one, so a condition of 63 bytes has a
        // value of 45 letters and one of 64 bytes has 46.
        const std::string value(length - prefix.size() - 1, 'v');
        const std::string condition = prefix + value + "'";
        SCOPED_TRACE(condition.size());
        // Read after the strings and the trace message are built, so that their own heap use stays
        // out of the count.
        long before = qjxml::test::AllocationRequests();
        {
            Split split(condition.c_str());
            ASSERT_EQ(split.ok, 1);
            EXPECT_STREQ(split.parsed.namePattern, "id");
            EXPECT_EQ(split.parsed.valuePattern, value);
        }
        // The step lies between 63 bytes, with no request, and 64 bytes, with exactly one. A
        // change to the size of the in-place area has to move this limit, and the loop must still
        // cover lengths on both sides of it.
        EXPECT_EQ(qjxml::test::AllocationRequests() - before, length <= 63 ? 0 : 1);
    }
}

}  // namespace
