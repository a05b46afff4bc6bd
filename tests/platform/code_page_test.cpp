#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/scoped_code_page.h"

namespace {

namespace codepage = qjxml::codepage;
using qjxml::test::ScopedCodePage;

struct ComparisonCase {
    int codePage;
    const char* a;
    const char* b;
    int exact;
    int noCase;
};

void PrintTo(const ComparisonCase& c, std::ostream* os) {
    *os << "cp" << c.codePage << " \"" << testing::PrintToString(std::string(c.a)) << "\" vs "
        << testing::PrintToString(std::string(c.b));
}

class Comparisons : public testing::TestWithParam<ComparisonCase> {};

TEST_P(Comparisons, FollowTheCodePage) {
    const ComparisonCase& c = GetParam();
    ScopedCodePage scoped(c.codePage);
    EXPECT_EQ(codepage::Compare(c.a, c.b), c.exact);
    EXPECT_EQ(codepage::Compare(c.b, c.a), -c.exact);
    EXPECT_EQ(codepage::CompareNoCase(c.a, c.b), c.noCase);
    EXPECT_EQ(codepage::CompareNoCase(c.b, c.a), -c.noCase);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, Comparisons,
    testing::Values(
        // A single byte from 0x80 up orders before every double-byte character,
        // although its byte is greater than the lead byte.
        ComparisonCase{932, "\xA1", "\x81\x40", -1, -1}, ComparisonCase{0, "\xA1", "\x81\x40", 1, 1},
        // Double-byte letters pair by case: fullwidth A and a (932), A and a
        // of 936 and 949, Greek alpha (950).
        ComparisonCase{932, "\x82\x60", "\x82\x81", -1, 0}, ComparisonCase{936, "x\xA3\xC1", "X\xA3\xE1", 1, 0},
        ComparisonCase{949, "\xA3\xC1", "\xA3\xE1", -1, 0}, ComparisonCase{950, "\xA3\x44", "\xA3\x5C", -1, 0},
        ComparisonCase{0, "\x82\x60", "\x82\x81", -1, -1},
        // A trail byte that is an ASCII letter is not folded.
        ComparisonCase{932, "\x82\x41", "\x82\x61", -1, -1}, ComparisonCase{0, "\x82\x41", "\x82\x61", -1, 0},
        // A lead byte cut off by the end is a character of its own.
        ComparisonCase{932, "\x82", "", 1, 1}, ComparisonCase{932, "\x82", "\x82", 0, 0},
        ComparisonCase{932, "\x82", "\x82\x40", -1, -1}, ComparisonCase{932, "a\x82", "A\x82", 1, 0},
        // Only A to Z fold in a single-byte code page.
        ComparisonCase{0, "\xC0", "\xE0", -1, -1}, ComparisonCase{0, "ABC", "abc", -1, 0},
        ComparisonCase{0, "ab", "abc", -1, -1}, ComparisonCase{936, "ab", "abc", -1, -1}));

struct SearchCase {
    int codePage;
    const char* s;
    const char* needle;  // one byte for FindChar
    int charOffset;      // FindChar(s, needle[0]); -1 for null
    int bytesOffset;     // FindBytes(s, needle, strlen(needle))
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << "cp" << c.codePage << " " << testing::PrintToString(std::string(c.needle)) << " in "
        << testing::PrintToString(std::string(c.s));
}

int Offset(const char* found, const char* in) { return found ? static_cast<int>(found - in) : -1; }

class Searches : public testing::TestWithParam<SearchCase> {};

TEST_P(Searches, FindOnlyWholeCharacters) {
    const SearchCase& c = GetParam();
    ScopedCodePage scoped(c.codePage);
    EXPECT_EQ(Offset(codepage::FindChar(c.s, c.needle[0]), c.s), c.charOffset);
    EXPECT_EQ(Offset(codepage::FindBytes(c.s, c.needle, std::strlen(c.needle)), c.s), c.bytesOffset);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, Searches,
    testing::Values(
        // Trail bytes "\", "*" and "'" are not found; the same bytes standing
        // alone after them are.
        SearchCase{932, "\x81\x5C\\", "\\", 2, 2}, SearchCase{0, "\x81\x5C\\", "\\", 1, 1},
        SearchCase{936, "\x81*x*", "*", 3, 3}, SearchCase{949, "\x81'", "'", -1, -1},
        SearchCase{950, "\xA1\x5C" "a\\*", "\\*", 3, 3},
        // A lead byte is never found on its own, nor a needle starting inside
        // a character.
        SearchCase{932, "A\x82\x60", "\x82", -1, 1}, SearchCase{932, "A\x82\x60", "\x60", -1, -1},
        SearchCase{932, "\x82\x60\x60", "\x60", 2, 2}, SearchCase{932, "x\x82", "\x82", -1, 1},
        SearchCase{932, "ab", "c", -1, -1}, SearchCase{0, "ab", "b", 1, 1}));

TEST(CompareBytes, CountsBytesAndKeepsCharactersWhole) {
    ScopedCodePage scoped(932);
    EXPECT_EQ(codepage::CompareBytes("X\x82\x60", "X\x83\x60", 2), -1);
    EXPECT_EQ(codepage::CompareBytes("\x82\x60", "\x82\x61", 1), 0);
    EXPECT_EQ(codepage::CompareBytes("\x82\x60", "\x82\x61", 2), -1);
    EXPECT_EQ(codepage::CompareBytes("\xA1x", "\x81\x40", 1), -1);
    EXPECT_EQ(codepage::CompareBytes("abc", "abd", 2), 0);
    EXPECT_EQ(codepage::CompareBytes("ab", "abd", 3), -1);
    EXPECT_EQ(codepage::CompareBytes("ab", "xy", 0), 0);
}

TEST(NextCharacter, StepsOverWholeCharacters) {
    const char text[] = "a\x82\x60\x82";
    {
        ScopedCodePage scoped(932);
        EXPECT_EQ(codepage::NextCharacter(text), text + 1);
        EXPECT_EQ(codepage::NextCharacter(text + 1), text + 3);
        EXPECT_EQ(codepage::NextCharacter(text + 3), text + 4);  // a lead byte before the NUL stands alone
    }
    ScopedCodePage scoped(0);
    EXPECT_EQ(codepage::NextCharacter(text + 1), text + 2);
}

TEST(UseCodePageForTesting, OnlyTheBuiltInDoubleByteCodePages) {
    ScopedCodePage scoped(0);
    for (int number : {932, 936, 949, 950}) EXPECT_EQ(codepage::UseCodePageForTesting(number), number);
    for (int number : {0, 1252, 65001, 1361}) EXPECT_EQ(codepage::UseCodePageForTesting(number), 0);
}

}  // namespace
