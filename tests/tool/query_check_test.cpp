// The checks of qjxmlpsr_query_check.hpp: the verdict is what Select and
// Filter do with the condition, and every refusal names its problem.
#include "qjxmlpsr.hpp"
#include "qjxmlpsr_query_check.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using qjxmlpsr::ConditionUse;
using qjxmlpsr::ConditionVerdict;

// One condition with the verdict and the problem expected for it. The two are separate: a
// condition can be accepted and still have a problem, as attrib.x.value='1'junk does.
struct ConditionCase {
    const char* condition;
    ConditionUse use;
    ConditionVerdict verdict;
    const char* problem;  // a piece of the problem; "" when there is none
};

// GoogleTest finds this by argument type and shows the condition when a case fails, in place of
// the bytes of the struct.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << '"' << c.condition << '"'; }

class ConditionCheckTest : public ::testing::TestWithParam<ConditionCase> {};

// Select on <r><a x='1'>t</a><b/></r>: a refused condition lists nothing and
// gives 0, no condition lists both children.
TEST_P(ConditionCheckTest, VerdictIsWhatTheLibraryDoes) {
    const ConditionCase& c = GetParam();
    qjxmlpsr::ConditionCheck check = qjxmlpsr::check_condition(c.condition, c.use);
    EXPECT_EQ(check.verdict, c.verdict) << check.problem;
    // The empty piece needs an exact comparison, since find("") succeeds at 0 in any string and
    // would let an unexpected problem pass.
    if (*c.problem == '\0') {
        EXPECT_EQ(check.problem, "");
    } else {
        EXPECT_NE(check.problem.find(c.problem), std::string::npos) << check.problem;
    }
    // The filter cases end here: what follows runs Select, and its outcome says nothing about
    // Filter.
    if (c.use != ConditionUse::select) return;
    qjxmlpsr::Document document;
    ASSERT_TRUE(document.parse("<r><a x='1'>t</a><b/></r>").ok);
    qjxmlpsr::List list;
    bool flag = list.select("*", document.root(), false, c.condition);
    // An accepted condition gets no assertion on the list, since it may match one child, both or
    // none.
    if (c.verdict == ConditionVerdict::refused) {
        EXPECT_FALSE(flag);
        EXPECT_EQ(list.size(), 0);
    }
    if (c.verdict == ConditionVerdict::no_condition) {
        EXPECT_EQ(list.size(), 2);
    }
}

// The same text can get a different verdict by use: Attrib.x is no condition for Select but is
// refused for Filter. A quote in a name is refused in attrib.a'b.value='1' but accepted in
// attrib.a*'.value='1', where it follows a wildcard.
const ConditionCase kCases[] = {
    {"attrib.x", ConditionUse::select, ConditionVerdict::accepted, ""},
    {"attrib.x.value>='1'", ConditionUse::filter, ConditionVerdict::accepted, ""},
    {"body.text='t*'", ConditionUse::select, ConditionVerdict::accepted, ""},
    {"attrib.x.value='1'junk", ConditionUse::select, ConditionVerdict::accepted, "which the library ignores"},
    {"attrib.x.value=1", ConditionUse::select, ConditionVerdict::refused, "missing \"'\" after the operator \"=\""},
    {"attrib.x.value>'1", ConditionUse::select, ConditionVerdict::refused, "missing closing \"'\""},
    {"attrib.x.value=''", ConditionUse::select, ConditionVerdict::refused, "empty value"},
    {"attrib.x.value=='1'", ConditionUse::select, ConditionVerdict::refused, "unknown operator \"==\""},
    {"attrib.x.value", ConditionUse::select, ConditionVerdict::refused, "must be followed by \"value\""},
    {"attrib.a.b", ConditionUse::select, ConditionVerdict::refused, "must be followed by \"value\""},
    {"attrib..x", ConditionUse::select, ConditionVerdict::refused, "empty attribute name"},
    {"attrib.a'b", ConditionUse::select, ConditionVerdict::refused, "holds \"'\""},
    {"attrib.a*'.value='1'", ConditionUse::select, ConditionVerdict::accepted, ""},
    {"attrib.a'b.value='1'", ConditionUse::select, ConditionVerdict::refused, "holds \"'\""},
    {"attrib.a*.value='b*'", ConditionUse::select, ConditionVerdict::refused, "cannot both be"},
    {"body.text", ConditionUse::select, ConditionVerdict::no_condition, "expected an operator"},
    {"body.textx", ConditionUse::select, ConditionVerdict::no_condition, "expected an operator"},
    {"body.text=x", ConditionUse::select, ConditionVerdict::refused, "missing \"'\""},
    {"body.text='x'", ConditionUse::filter, ConditionVerdict::refused, "attribute conditions only"},
    {"attrib.", ConditionUse::select, ConditionVerdict::no_condition, "no attribute name"},
    {"Attrib.x", ConditionUse::select, ConditionVerdict::no_condition, "letter case matters"},
    {"value='x'", ConditionUse::select, ConditionVerdict::no_condition, "\"value\" stands only after"},
    {"", ConditionUse::select, ConditionVerdict::no_condition, "no condition at all"},
    {"Attrib.x", ConditionUse::filter, ConditionVerdict::refused, "attribute conditions only"},
};
INSTANTIATE_TEST_SUITE_P(Conditions, ConditionCheckTest, ::testing::ValuesIn(kCases));

// Null and the empty condition get the same verdict for Select, but null has no problem to report,
// while "" in the table above reports "no condition at all".
TEST(QueryCheck, NullConditionIsNoneForSelectAndRefusedByFilter) {
    EXPECT_EQ(qjxmlpsr::check_condition(nullptr, ConditionUse::select).verdict, ConditionVerdict::no_condition);
    EXPECT_EQ(qjxmlpsr::check_condition(nullptr, ConditionUse::select).problem, "");
    EXPECT_EQ(qjxmlpsr::check_condition(nullptr, ConditionUse::filter).verdict, ConditionVerdict::refused);
}

TEST(QueryCheck, PatternWithAQuoteAloneCannotMatch) {
    EXPECT_NE(qjxmlpsr::pattern_problem("it'em").find("holds \"'\""), std::string::npos);
    // The quote passes when a * or a backslash stands before it. The third literal holds one
    // backslash, as the other is the C++ escape.
    for (const char* fine : {"item", "it*'m", "it\\'m", "*"}) EXPECT_EQ(qjxmlpsr::pattern_problem(fine), "") << fine;
}

struct SortKeyCase {
    const char* key;
    const char* problem;  // a piece of it; "" when the key is fine
};

// A key may end in exactly " DESC", and what stands before that is the attribute name. With two
// spaces, "price  DESC" leaves "price ", a name ending in a space, which is a problem. The empty
// key is fine, but " DESC" leaves an empty name and is not.
TEST(QueryCheck, SortKeyIsANameAndAtMostExactlyDesc) {
    const SortKeyCase kKeys[] = {
        {"price", ""},
        {"price DESC", ""},
        {"", ""},
        {"price desc", "only \" DESC\" (one space, upper case)"},
        {"price ASC", "only \" DESC\""},
        {"price  DESC", "read as the attribute name \"price \""},
        {"sale price", "only \" DESC\""},
        {" DESC", "no attribute name"},
        {"price ", "names hold no white space"},
        {"a=b", "names hold no white space, ="},
    };
    // The key goes into the messages because one loop covers the whole table, and the failing line
    // alone would not tell which key it was.
    for (const SortKeyCase& c : kKeys) {
        std::string problem = qjxmlpsr::sort_key_problem(c.key);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.key;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.key << ": " << problem;
        }
    }
}

}  // namespace
