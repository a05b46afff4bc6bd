#include "query/prepared_query.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../platform/scoped_code_page.h"
#include "query_trees.h"
#include "reference_condition.h"

namespace {

using namespace qjxml;
using namespace query_test;

// Lead bytes of 932 and 936 whose trail byte is a star, a backslash or an
// apostrophe, next to plain bytes and high bytes of a single-byte page.
const char* const kStrings[] = {
    "",      "*",         "**",        "a",        "ab",         "abc",    "A",          "a*",
    "*b",    "a\\*",      "\\*",       "a\\",      "\x81*",      "\x81\\", "\x81\\*",    "\x81*b",
    "\x81'", "\x81\x81*", "\xe9\xe9",  "\xe9",     "x\x81*",     "b*c",    "abc\x81*",   "a'b",
};

const int kCodePages[] = {0, 932, 936};

TEST(PreparedPattern, MatchesWhatMatchPatternMatches) {
    for (int codePage : kCodePages) {
        test::ScopedCodePage scoped(codePage);
        for (const char* pattern : kStrings) {
            PatternKind kind = ClassifyPattern(pattern);
            PreparedPattern prepared(pattern, kind);
            for (const char* subject : kStrings) {
                SCOPED_TRACE(testing::Message() << "cp " << codePage << " " << pattern << " on " << subject);
                bool matches = MatchPattern(pattern, subject, kind) != 0;
                EXPECT_EQ(prepared.Matches(subject), matches);
                EXPECT_EQ(prepared.Matches(subject, static_cast<int>(std::strlen(subject))), matches);
            }
            EXPECT_FALSE(prepared.Matches(nullptr));
        }
    }
}

// Elements with attributes of every sort: without a value, without a name
// (which ends the walk), double-byte names and values, and none at all; an
// element with text and one without.
std::vector<ElementPtr> Elements() {
    std::vector<ElementPtr> elements;
    elements.push_back(NewRoot("e"));
    elements.push_back(NewRoot("e", {{"a", "b"}, {"ab", "abc"}}, "abc"));
    elements.push_back(NewRoot("e", {{"a", nullptr}, {"b", "a*"}}, "\x81*"));
    elements.push_back(NewRoot("e", {{nullptr, "b"}, {"a", "b"}}, "a"));
    elements.push_back(NewRoot("e", {{"\x81*", "\x81\\"}, {"A", "\xe9"}}, "\xe9\xe9"));
    elements.push_back(NewRoot("e", {{"x\x81*", "*"}, {"a", ""}}, ""));
    return elements;
}

// A condition of no known form admits what the caller asks for; every other
// condition admits what the documented rules say, whichever the caller.
TEST(PreparedCondition, AdmitsWhatTheRulesAdmit) {
    const char* const conditions[] = {
        "attrib.a",          "attrib.*",          "attrib.a*",          "attrib.\x81*",      "attrib.a.value='b'",
        "attrib.a.value<>'b'", "attrib.a.value>'a'", "attrib.*.value='b'", "attrib.b.value='a*'",
        "attrib.a.value<>'\\b'", "attrib.*.value<'b'", "attrib.A.value='\xe9\xe9'", "attrib.\x81\\.value='\x81\\'",
        "attrib.a.value='\x81*'", "body.text='abc'", "body.text='*'", "body.text<>'a'", "body.text>'a'",
        "body.text='\x81*'", "body.text<>'\\a'", "value='b'", "nothing"
    };
    std::vector<ElementPtr> elements = Elements();
    for (int codePage : kCodePages) {
        test::ScopedCodePage scoped(codePage);
        for (const char* condition : conditions) {
            WorkBuffer work;
            ParsedCondition parsed;
            ASSERT_TRUE(SplitQueryCondition(condition, ClassifyCondition(condition), work, &parsed)) << condition;
            PreparedCondition admitsAll(parsed, UnknownCondition::AdmitsAll);
            PreparedCondition admitsNone(parsed, UnknownCondition::AdmitsNone);
            bool unknown = parsed.kind == ConditionNone || parsed.kind == ConditionValue;
            for (std::size_t i = 0; i < elements.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "cp " << codePage << " " << condition << " on element " << i);
                bool holds = ReferenceSatisfies(elements[i].get(), parsed);
                EXPECT_EQ(admitsAll.Admits(elements[i].get(), true), unknown || holds);
                EXPECT_EQ(admitsNone.Admits(elements[i].get(), true), !unknown && holds);
            }
        }
    }
}

}  // namespace
