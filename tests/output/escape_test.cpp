#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "parse/scanning.h"

namespace {

using qjxml::AppendBytes;
using qjxml::EscapeText;

constexpr char kGuard = '\x5a';

struct EscapeCase {
    const char* label;
    std::string source;
    int length;  // bytes of source to read
    std::string escaped;
    int result;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.label; }

const EscapeCase kEscapeCases[] = {
    {"mixed", "a<b & 'c'", 9, "a&lt;b &amp; &apos;c&apos;", 26},
    {"all five", "&<>\"'", 5, "&amp;&lt;&gt;&quot;&apos;", 25},
    {"plain", "hello", 5, "hello", 5},
    {"special first and last", "&x&", 3, "&amp;x&amp;", 11},
    {"only the given length is read", "a&b", 1, "a", 1},
    {"NUL bytes are copied", std::string("a\0&\0", 4), 4, std::string("a\0&amp;\0", 8), 8},
    {"high bytes are copied", "\xe9\xff<", 3, "\xe9\xff&lt;", 6},
    {"plain blocks and a tail", std::string(37, 'a'), 37, std::string(37, 'a'), 37},
    {"specials on both sides of block edges",
     "&" + std::string(14, 'x') + "<>" + std::string(14, 'y') + "\"'" + std::string(6, 'z') + "&", 40,
     "&amp;" + std::string(14, 'x') + "&lt;&gt;" + std::string(14, 'y') + "&quot;&apos;" + std::string(6, 'z') + "&amp;",
     64},
    {"a block of specials only", "&<>\"'&<>\"'&<>\"'&", 16,
     "&amp;&lt;&gt;&quot;&apos;&amp;&lt;&gt;&quot;&apos;&amp;&lt;&gt;&quot;&apos;&amp;", 80},
    {"high bytes that match specials but for bit 7", "\xa6\xa7\xbc\xbe\xa2\xa6\xa7\xbc\xbe\xa2\xa6\xa7\xbc\xbe\xa2\xa6\xa7", 17,
     "\xa6\xa7\xbc\xbe\xa2\xa6\xa7\xbc\xbe\xa2\xa6\xa7\xbc\xbe\xa2\xa6\xa7", 17},
    {"empty", "", 0, "", 0},
    {"negative length", "abc", -3, "", -3},
};

class Escape : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, CountsWithoutADestination) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(EscapeText(c.source.data(), c.length, nullptr, nullptr), c.result);
}

TEST_P(Escape, WritesAtThePositionAndNothingElse) {
    const EscapeCase& c = GetParam();
    const int start = 3;
    std::string buffer(start + c.escaped.size() + 4, kGuard);
    int position = start;
    EXPECT_EQ(EscapeText(c.source.data(), c.length, &buffer[0], &position), c.result);
    EXPECT_EQ(position, start + static_cast<int>(c.escaped.size()));
    std::string expected = std::string(start, kGuard) + c.escaped;
    expected.resize(buffer.size(), kGuard);
    EXPECT_EQ(buffer, expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Escape, testing::ValuesIn(kEscapeCases));

TEST(AppendBytes, CopiesTheCountAndNoNul) {
    char buffer[8] = "#######";
    int position = 2;
    AppendBytes(buffer, &position, "a\0c", 3);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(std::string(buffer, 8), std::string("##a\0c##\0", 8));
}

TEST(AppendBytes, CountZeroChangesNothing) {
    char buffer[4] = "###";
    int position = 1;
    AppendBytes(buffer, &position, nullptr, 0);
    AppendBytes(buffer, &position, "xyz", 0);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(std::string(buffer), "###");
}

}  // namespace
