/*
 * Pins down how patterns are classified, matched and ordered against a value, mostly through
 * tables of cases. ClassifyPattern gives a kind, which MatchPattern takes along with the pattern,
 * so the two are tested together as well as apart. The matchers for what follows a star, and
 * CompareEscaped, which orders a value, have tables of their own. The last tests use very long
 * patterns to show that matching needs neither heap nor a stack that grows with the stars.
 */
#include "query/patterns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "query_trees.h"
#include "support/test_memory.h"

namespace {

using namespace qjxml;

using namespace query_test;

struct KindCase {
    const char* pattern;
    PatternKind kind;
};
// GoogleTest finds this overload by argument-dependent lookup and shows a failed case by its
// pattern rather than by the struct's bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << Shown(c.pattern); }

class Classify : public testing::TestWithParam<KindCase> {};

TEST_P(Classify, GivesTheKind) { EXPECT_EQ(ClassifyPattern(GetParam().pattern), GetParam().kind); }

// An unescaped star and a backslash set the kind, alone or together. An apostrophe spoils only a
// pattern with neither: it'em is invalid, it'em* a wildcard. In the last case the star follows two
// backslashes and still counts as escaped, so no wildcard is left.
INSTANTIATE_TEST_SUITE_P(Patterns, Classify,
                         testing::Values(KindCase{nullptr, PatternInvalid}, KindCase{"", PatternPlain},
                                         KindCase{"abc", PatternPlain}, KindCase{"*", PatternWildcard},
                                         KindCase{"a*c", PatternWildcard}, KindCase{"a\\*b", PatternEscaped},
                                         KindCase{"x\\y", PatternEscaped}, KindCase{"x\\.y*", PatternEscapedWildcard},
                                         KindCase{"a\\b*b", PatternEscapedWildcard}, KindCase{"it'em", PatternInvalid},
                                         KindCase{"it'em*", PatternWildcard}, KindCase{"it'\\em", PatternEscaped},
                                         KindCase{"a\\\\*", PatternEscaped}));

struct StarCase {
    const char* pattern;
    unsigned char unescaped;
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << Shown(c.pattern); }

class UnescapedStar : public testing::TestWithParam<StarCase> {};

TEST_P(UnescapedStar, IsFound) { EXPECT_EQ(HasUnescapedStar(GetParam().pattern), GetParam().unescaped); }

// The byte before a star is looked at alone, so "\\*" counts as escaped.
INSTANTIATE_TEST_SUITE_P(Patterns, UnescapedStar,
                         testing::Values(StarCase{nullptr, 0}, StarCase{"", 0}, StarCase{"*", 1}, StarCase{"*\\", 1},
                                         StarCase{"a*", 1}, StarCase{"a\\*", 0}, StarCase{"a\\\\*", 0},
                                         StarCase{"a\\*b*", 1}, StarCase{"abc", 0}));

struct MatchCase {
    const char* pattern;
    const char* subject;
    unsigned char matches;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << Shown(c.pattern) << " ~ " << Shown(c.subject); }

class Match : public testing::TestWithParam<MatchCase> {};

TEST_P(Match, ByTheClassifiedKind) {
    const MatchCase& c = GetParam();
    // The kind comes from ClassifyPattern, so a wrong classification can fail a case here too.
    EXPECT_EQ(MatchPattern(c.pattern, c.subject, ClassifyPattern(c.pattern)), c.matches);
}

// A segment is taken at its first occurrence, with no second try: *b finds the b at offset 1 of
// abab, text is left over, and the match fails. The last segment must end the subject, so
// abXcdYefZ is refused. Two stars in a row differ from one: a**b matches neither ab nor axb.
INSTANTIATE_TEST_SUITE_P(Wildcards, Match,
                         testing::Values(MatchCase{"*", "", 1}, MatchCase{"*", "anything", 1},
                                         MatchCase{"a*c", "abc", 1}, MatchCase{"a*c", "ac", 1},
                                         MatchCase{"a*c", "ab", 0}, MatchCase{"a*", "a", 1}, MatchCase{"a*", "abc", 1},
                                         MatchCase{"a*", "", 0}, MatchCase{"*b", "ab", 1}, MatchCase{"*b", "abab", 0},
                                         MatchCase{"*a*b", "xab", 1}, MatchCase{"ab*cd*ef", "abcdef", 1},
                                         MatchCase{"ab*cd*ef", "abXcdYef", 1}, MatchCase{"ab*cd*ef", "abXcdYefZ", 0},
                                         MatchCase{"a**b", "axb", 0}, MatchCase{"a**b", "ab", 0},
                                         MatchCase{"it'em*", "it'ems", 1}, MatchCase{"b*", "ab", 0}));

INSTANTIATE_TEST_SUITE_P(Escapes, Match,
                         testing::Values(MatchCase{"a\\*b", "a*b", 1}, MatchCase{"a\\*b", "axb", 0},
                                         MatchCase{"x\\y", "xy", 1}, MatchCase{"x\\y", "x\\y", 0},
                                         MatchCase{"x\\\\y", "x\\y", 1}, MatchCase{"ab\\", "ab", 0},
                                         MatchCase{"ab\\", "ab\\", 0}, MatchCase{"a\\b", "abc", 0},
                                         MatchCase{"a\\bc", "ab", 0}, MatchCase{"x\\.y*", "x.yz", 1},
                                         MatchCase{"x\\.y*", "x.y", 1}, MatchCase{"x\\.y*", "xzy", 0},
                                         MatchCase{"a\\b*b", "abb", 1}, MatchCase{"a\\b*b", "abxb", 1},
                                         MatchCase{"a\\b*b", "ab", 0}, MatchCase{"a\\**b", "a*xb", 1},
                                         MatchCase{"a\\b*c\\d", "abxc\\d", 1}, MatchCase{"a\\b*c\\d", "abxcd", 0},
                                         MatchCase{"x\\y*aab", "xyaaab", 0}, MatchCase{"x\\y*aab", "xyzaab", 1}));

// Plain patterns compare byte for byte, case included, and it'em, being invalid, does not match
// its own text. A null on either side is no match, even for a lone star.
INSTANTIATE_TEST_SUITE_P(Plain, Match,
                         testing::Values(MatchCase{"", "", 1}, MatchCase{"", "a", 0}, MatchCase{"abc", "abc", 1},
                                         MatchCase{"abc", "ABC", 0}, MatchCase{"abc", "abcd", 0},
                                         MatchCase{"it'em", "it'em", 0}, MatchCase{nullptr, "x", 0},
                                         MatchCase{"x", nullptr, 0}, MatchCase{"*", nullptr, 0}));

TEST(MatchPattern, AStarAloneMatchesWhateverTheKindGiven) {
    // The kind passed here is not the one ClassifyPattern would give; the lone star matches
    // regardless, while abc as PatternInvalid does not match even itself.
    EXPECT_EQ(MatchPattern("*", "x", PatternInvalid), 1);
    EXPECT_EQ(MatchPattern("abc", "abc", PatternInvalid), 0);
}

// What follows a star: the rest of a pattern against the rest of a subject.
using RestMatcher = bool (*)(const char*, const char*);
struct RestCase {
    // A function pointer, so that one test body serves both matchers.
    RestMatcher match;
    const char* rest;
    const char* subject;
    unsigned char matches;
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << Shown(c.rest) << " ~ " << Shown(c.subject); }

class AfterStar : public testing::TestWithParam<RestCase> {};

TEST_P(AfterStar, MatchesTheRest) {
    const RestCase& c = GetParam();
    EXPECT_EQ(c.match(c.rest, c.subject), c.matches);
}

// Only the first occurrence of a segment is tried.
INSTANTIATE_TEST_SUITE_P(
    MatchAfterStar, AfterStar,
    testing::Values(RestCase{MatchAfterStar, "b", "abab", 0}, RestCase{MatchAfterStar, "b", "aab", 1},
                    RestCase{MatchAfterStar, "", "", 1}, RestCase{MatchAfterStar, "", "rest", 1},
                    RestCase{MatchAfterStar, "b", "", 0}, RestCase{MatchAfterStar, "*b", "xb", 0},
                    RestCase{MatchAfterStar, "c*e", "abcde", 1}, RestCase{MatchAfterStar, "c*", "abd", 0},
                    RestCase{MatchAfterStar, nullptr, "x", 0}, RestCase{MatchAfterStar, "x", nullptr, 0}));

// An empty tail matches an empty rest (the chosen answer); a mismatch seeks
// the whole tail again one byte further, never inside the bytes compared.
INSTANTIATE_TEST_SUITE_P(
    MatchEscapedTail, AfterStar,
    testing::Values(RestCase{MatchEscapedTail, "", "", 1}, RestCase{MatchEscapedTail, "", "x", 1},
                    RestCase{MatchEscapedTail, "x", "", 0}, RestCase{MatchEscapedTail, "bc", "bc", 1},
                    RestCase{MatchEscapedTail, "bc", "abc", 1}, RestCase{MatchEscapedTail, "bc", "bcd", 0},
                    RestCase{MatchEscapedTail, "b\\", "b\\", 1}, RestCase{MatchEscapedTail, "b*d", "bxd", 1},
                    RestCase{MatchEscapedTail, "aab", "aaab", 0}, RestCase{MatchEscapedTail, nullptr, "", 0},
                    RestCase{MatchEscapedTail, "", nullptr, 0}));

// order places the value relative to the pattern, not the reverse: 1 when the value sorts after
// it, -1 before, 0 when equal, and 2 when either is null.
struct OrderCase {
    const char* pattern;
    const char* value;
    int order;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << Shown(c.pattern) << " vs " << Shown(c.value); }

class EscapedOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(EscapedOrder, OrdersTheValue) {
    EXPECT_EQ(CompareEscaped(GetParam().pattern, GetParam().value), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Patterns, EscapedOrder,
                         testing::Values(OrderCase{nullptr, "a", 2}, OrderCase{"a", nullptr, 2}, OrderCase{"", "", 0},
                                         OrderCase{"a\\b", "ab", 0}, OrderCase{"b", "a", -1}, OrderCase{"a", "b", 1},
                                         OrderCase{"ab", "a", -1}, OrderCase{"a", "ab", 1}, OrderCase{"a\\", "a", 0},
                                         OrderCase{"a\\", "ab", 1}, OrderCase{"\\\\", "\\", 0},
                                         OrderCase{"\\*", "*", 0}, OrderCase{"\x80", "a", 1},
                                         OrderCase{"a", "\x80", -1}, OrderCase{"a", "a\x80", -1},
                                         OrderCase{"5", "10", -1}, OrderCase{"\\4", "5", 1}));

// Unescaped forms and segments between stars of any length match as short
// ones do, compared where they stand: no heap, nothing copied.
TEST(LongPatterns, MatchAsShortOnes) {
    const std::string run(300, 'q');
    const std::string escaped = run + "\\*" + run;
    const std::string segment = "*" + run + "*" + run + "x";
    const std::string subject = run + "*" + run;
    // The count must be unchanged at the end even though std::string allocates in between, so the
    // counter has to leave those allocations out.
    long before = qjxml::test::AllocationRequests();
    EXPECT_EQ(ClassifyPattern(escaped.c_str()), PatternEscaped);
    EXPECT_EQ(MatchPattern(escaped.c_str(), subject.c_str(), PatternEscaped), 1);
    EXPECT_EQ(MatchPattern(escaped.c_str(), (subject + "q").c_str(), PatternEscaped), 0);
    // One q short at the very end, so the mismatch shows only after 600 bytes have agreed.
    EXPECT_EQ(MatchPattern(escaped.c_str(), (run + "*" + run.substr(1)).c_str(), PatternEscaped), 0);
    EXPECT_EQ(MatchPattern(segment.c_str(), ("a" + run + "b" + run + "x").c_str(), PatternWildcard), 1);
    // With only 299 q in front, the first segment is found in the second run, which leaves just x
    // for the last segment.
    EXPECT_EQ(MatchPattern(segment.c_str(), ("a" + run.substr(1) + "b" + run + "x").c_str(), PatternWildcard), 0);
    EXPECT_EQ(MatchPattern(("a\\b*" + run + "*z").c_str(), ("abyy" + run + "yz").c_str(), PatternEscapedWildcard), 1);
    EXPECT_EQ(CompareEscaped(escaped.c_str(), subject.c_str()), 0);
    EXPECT_EQ(qjxml::test::AllocationRequests(), before);
}

TEST(LongPatterns, ManyStarsNeedNoStack) {
    std::string pattern;
    // Each star's segment uses up one a, so 100000 of them match 100000 a's and fail with one
    // fewer. A matcher that called itself for each star would go that many frames deep.
    for (int i = 0; i < 100000; ++i) pattern += "*a";
    const std::string subject(100000, 'a');
    EXPECT_EQ(MatchPattern(pattern.c_str(), subject.c_str(), PatternWildcard), 1);
    EXPECT_EQ(MatchPattern(pattern.c_str(), subject.substr(1).c_str(), PatternWildcard), 0);
    // The escaped a takes a byte of its own before the first star, hence the extra a in the
    // subject; without it the last segment finds nothing.
    const std::string escaped = "\\a" + pattern;
    EXPECT_EQ(MatchPattern(escaped.c_str(), ("a" + subject).c_str(), PatternEscapedWildcard), 1);
    EXPECT_EQ(MatchPattern(escaped.c_str(), subject.c_str(), PatternEscapedWildcard), 0);
}

}  // namespace
