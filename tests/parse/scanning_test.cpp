#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "parse/scanning.h"

namespace {

using qjxml::DecodeEntity;

struct EntityCase {
    const char* text;   // the "&" at index 0
    const char* output;
    int position;       // where the position is left
};

void PrintTo(const EntityCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DecodeEntityTest : public testing::TestWithParam<EntityCase> {};

TEST_P(DecodeEntityTest, DecodesOrPassesTheAmpersandThrough) {
    const EntityCase& c = GetParam();
    char output[10] = {};
    int position = 0;
    EXPECT_EQ(DecodeEntity(c.text, &position, output), 1);
    EXPECT_STREQ(output, c.output);
    EXPECT_EQ(position, c.position);
}

INSTANTIATE_TEST_SUITE_P(References, DecodeEntityTest, testing::Values(
    EntityCase{"&amp;", "&", 4}, EntityCase{"&lt;", "<", 3}, EntityCase{"&gt;", ">", 3},
    EntityCase{"&quot;", "\"", 5}, EntityCase{"&apos;", "'", 5},
    EntityCase{"&#x41;", "A", 5}, EntityCase{"&#x141;", "A", 6}, EntityCase{"&#x0x41;", "A", 7},
    EntityCase{"&#x61;x", "a", 5}, EntityCase{"&#xE9;", "\xE9", 5},
    // The digits are converted as strtoul does it: space, sign, 0x prefix.
    EntityCase{"&#x 41;", "A", 6}, EntityCase{"&#x\v41;", "A", 6}, EntityCase{"&#x+41;", "A", 6},
    EntityCase{"&#x-BF;", "A", 6}, EntityCase{"&#x0X41;", "A", 7}, EntityCase{"&#x41zz;", "A", 7},
    // Low 8 bits of 0 print nothing: the reference vanishes.
    EntityCase{"&#x;", "", 3}, EntityCase{"&#x100;", "", 6}, EntityCase{"&#xzz;", "", 5},
    EntityCase{"&#x0x;", "", 5},
    // Not recognised: a lone "&", the position back on it.
    EntityCase{"&#65;", "&", 0}, EntityCase{"&#X41;", "&", 0}, EntityCase{"&AMP;", "&", 0},
    EntityCase{"&foo;", "&", 0}, EntityCase{"&;", "&", 0}, EntityCase{"&abcdefghi;", "&", 0},
    EntityCase{"&abcdefghij;", "&", 0}, EntityCase{"&#x00000041;", "&", 0}, EntityCase{"&#x0000041;", "A", 10},
    EntityCase{"&amp", "&", 0}, EntityCase{"&", "&", 0}, EntityCase{"&a\0b;", "&", 0}));

TEST(DecodeEntity, ReadsNothingPastTheNul) {
    // The NUL ends the reference; the ";" after it must never be reached.
    const char text[] = {'&', 'a', 'm', 'p', '\0', ';'};
    char output[10] = {};
    int position = 0;
    DecodeEntity(text, &position, output);
    EXPECT_STREQ(output, "&");
    EXPECT_EQ(position, 0);
}

struct ScanCase {
    const char* text;
    int start;
    int end;
    int result;
    int position;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.text << "\" from " << c.start << " to " << c.end; }

class ScanNameTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanNameTest, StopsOnADelimiterOrAtEnd) {
    const ScanCase& c = GetParam();
    int position = c.start;
    EXPECT_EQ(qjxml::ScanName(c.text, &position, c.end), c.result);
    EXPECT_EQ(position, c.position);
}

INSTANTIATE_TEST_SUITE_P(Names, ScanNameTest, testing::Values(
    ScanCase{"abc='1'", 0, 7, 1, 3}, ScanCase{" abc", 0, 4, 1, 0}, ScanCase{"abc", 0, 3, 0, 3},
    ScanCase{"abcdef", 0, 2, 0, 2}, ScanCase{"a\tb", 0, 3, 1, 1}, ScanCase{"a\nb", 0, 3, 1, 1},
    ScanCase{"a\rb", 0, 3, 1, 1}, ScanCase{"ab;", 0, 3, 1, 2}, ScanCase{"ab>", 0, 3, 1, 2},
    ScanCase{"ab\"", 0, 3, 1, 2}, ScanCase{"ab/", 0, 3, 1, 2}, ScanCase{"ab'", 0, 3, 1, 2},
    ScanCase{"a<&?!9\xC3\xA9=", 0, 9, 1, 8}, ScanCase{"xyz", 3, 3, 0, 3},
    // The text's NUL ends a name like end does, even when end lies beyond it.
    ScanCase{"ab", 0, 10, 0, 2}));

class SkipWhiteSpaceTest : public testing::TestWithParam<ScanCase> {};

TEST_P(SkipWhiteSpaceTest, StopsOnTheFirstOtherByteOrAtEnd) {
    const ScanCase& c = GetParam();
    int position = c.start;
    qjxml::SkipWhiteSpace(c.text, &position, c.end);
    EXPECT_EQ(position, c.position);
}

INSTANTIATE_TEST_SUITE_P(Spaces, SkipWhiteSpaceTest, testing::Values(
    ScanCase{" \t\r\nx", 0, 5, 0, 4}, ScanCase{"x  ", 1, 3, 0, 3}, ScanCase{"    ", 0, 2, 0, 2},
    ScanCase{"\v\fx", 0, 3, 0, 0}, ScanCase{"  ", 0, 9, 0, 2}, ScanCase{"x", 0, 1, 0, 0}));

TEST(TrimTrailingWhiteSpace, CutsTheFourWhiteSpaceBytesOnly) {
    struct Case {
        const char* text;
        int length;
        int result;
        const char* kept;
    } cases[] = {
        {"ab \t\r\n", 6, 2, "ab"}, {"   ", 3, 0, ""}, {"", 0, 0, ""}, {" a", 2, 2, " a"},
        {"a\v", 2, 2, "a\v"}, {"ab  cd", 3, 2, "ab"}, {"ab  cd", 4, 2, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[16] = {};
        std::memcpy(buffer, c.text, std::strlen(c.text) + 1);
        EXPECT_EQ(qjxml::TrimTrailingWhiteSpace(buffer, c.length), c.result);
        EXPECT_STREQ(buffer, c.kept);
    }
}

}  // namespace
