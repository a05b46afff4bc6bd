/*
 * Checks the replacement of the five XML special characters by their entities, from one table of
 * sources and expected results. Each row is first given straight to the measuring and the writing
 * function, which have to agree on the size. The same row then goes through an element's text and
 * an attribute's value, where rows that a NUL-terminated string cannot carry are skipped. Buffers
 * are filled with a guard byte, so a stray or missing write shows up in the comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "output/escape.h"
#include "tree_builder.h"

namespace {

using outputtest::Tree;
using outputtest::Untagged;
using outputtest::WithAttribute;

// Fills the buffers before a write; it is 'Z', which occurs in no expected result.
constexpr char kGuard = '\x5a';

struct EscapeCase {
    const char* label;
    // A std::string and not a char pointer, because a row may hold NUL bytes.
    std::string source;
    int length;  // bytes of source to read
    std::string escaped;
};

// GoogleTest finds this by argument-dependent lookup and shows the label as the parameter's value.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.label; }

std::string Repeated(const std::string& piece, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += piece;
    return repeated;
}

// Several rows place escaped bytes around multiples of 16. In the row with both sides of block
// edges, '<' is at index 15 and '>' at 16, then '"' at 31 and the apostrophe at 32. In the row
// with the last byte of each block they fall on 15, 31, 47 and 63. Sources with an embedded NUL
// need the explicit size, since a plain literal would end at the first one.
const EscapeCase kEscapeCases[] = {
    {"mixed", "a<b & 'c'", 9, "a&lt;b &amp; &apos;c&apos;"},
    {"all five", "&<>\"'", 5, "&amp;&lt;&gt;&quot;&apos;"},
    {"plain", "hello", 5, "hello"},
    {"escaped bytes first and last", "&x&", 3, "&amp;x&amp;"},
    {"only the given length is read", "a&b", 1, "a"},
    {"NUL bytes are copied", std::string("a\0&\0", 4), 4, std::string("a\0&amp;\0", 8)},
    {"high bytes are copied", "\xe9\xff<", 3, "\xe9\xff&lt;"},
    {"plain blocks and a tail", std::string(37, 'a'), 37, std::string(37, 'a')},
    {"escaped bytes on both sides of block edges",
     "&" + std::string(14, 'x') + "<>" + std::string(14, 'y') + "\"'" + std::string(6, 'z') + "&", 40,
     "&amp;" + std::string(14, 'x') + "&lt;&gt;" + std::string(14, 'y') + "&quot;&apos;" + std::string(6, 'z') + "&amp;"},
    {"a block of escaped bytes only", "&<>\"'&<>\"'&<>\"'&", 16,
     "&amp;&lt;&gt;&quot;&apos;&amp;&lt;&gt;&quot;&apos;&amp;&lt;&gt;&quot;&apos;&amp;"},
    {"high bytes that match escaped bytes but for bit 7", "\xa6\xa7\xbc\xbe\xa2\xa6\xa7\xbc\xbe\xa2\xa6\xa7\xbc\xbe\xa2\xa6\xa7", 17,
     "\xa6\xa7\xbc\xbe\xa2\xa6\xa7\xbc\xbe\xa2\xa6\xa7\xbc\xbe\xa2\xa6\xa7"},
    {"bytes one bit away from an escaped byte are plain", "!#$%;=?.,!#$%;=?", 16, "!#$%;=?.,!#$%;=?"},
    {"number signs around escaped bytes", std::string(15, '#') + "&" + std::string(20, '#') + "<#", 38,
     std::string(15, '#') + "&amp;" + std::string(20, '#') + "&lt;#"},
    {"escaped bytes at the last byte of each block",
     std::string(15, 'a') + "&" + std::string(15, 'b') + "'" + std::string(15, 'c') + ">" + std::string(15, 'd') + "\"", 64,
     std::string(15, 'a') + "&amp;" + std::string(15, 'b') + "&apos;" + std::string(15, 'c') + "&gt;" + std::string(15, 'd') +
         "&quot;"},
    {"number signs between escaped bytes of one block", Repeated("#&#'#\"#<#>", 5), 50,
     Repeated("#&amp;#&apos;#&quot;#&lt;#&gt;", 5)},
    {"more escaped bytes than a byte can count", std::string(4103, '\''), 4103, Repeated("&apos;", 4103)},
    {"empty", "", 0, ""},
    {"negative length", "abc", -3, ""},
};

class Escape : public testing::TestWithParam<EscapeCase> {
protected:
    // The bytes that a text or value set through the interface holds: up to
    // the given length, never past a NUL.
    static bool SettableAsText(const EscapeCase& c) {
        // The sign is tested first: a negative length cast to size_t would make memchr search far
        // beyond the source.
        return c.length > 0 && std::memchr(c.source.data(), '\0', static_cast<std::size_t>(c.length)) == nullptr;
    }
    // Call only after SettableAsText has accepted the row, as a negative length would turn into a
    // huge count and return the whole source.
    static std::string Settable(const EscapeCase& c) { return c.source.substr(0, static_cast<std::size_t>(c.length)); }
};

TEST_P(Escape, CountsWhatItWrites) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(qjxml::EscapedLength(c.source.data(), c.length), static_cast<long long>(c.escaped.size()));
}

TEST_P(Escape, WritesAtTheCursorAndNothingElse) {
    const EscapeCase& c = GetParam();
    const std::size_t start = 3;
    // Three guard bytes lie ahead of the output and four behind it. For "mixed", which escapes to
    // 26 bytes, the buffer has 33 and the returned end must be at offset 29.
    std::string buffer(start + c.escaped.size() + 4, kGuard);
    char* end = qjxml::PutEscaped(&buffer[start], c.source.data(), c.length);
    EXPECT_EQ(end - buffer.data(), static_cast<std::ptrdiff_t>(start + c.escaped.size()));
    std::string expected = std::string(start, kGuard) + c.escaped;
    expected.resize(buffer.size(), kGuard);
    EXPECT_EQ(buffer, expected);
}

// The same cases through the serializer, as an element's text and as an
// attribute's value.
TEST_P(Escape, ElementTextIsWrittenAndMeasuredEscaped) {
    const EscapeCase& c = GetParam();
    if (!SettableAsText(c)) GTEST_SKIP() << "not a text the interface can set";
    Tree element(Untagged(Settable(c).c_str()));
    // For an element without a tag GetLength gives 3 more than ToString stores: "hello" measures 8
    // and writes 5.
    EXPECT_EQ(element->GetLength(), static_cast<int>(c.escaped.size()) + 3);
    std::string buffer(c.escaped.size() + 1, kGuard);
    EXPECT_EQ(element->ToString(&buffer[0]), static_cast<int>(c.escaped.size()));
    // The comparison includes the terminator, which has to replace the last guard byte.
    EXPECT_EQ(buffer, c.escaped + '\0');
}

TEST_P(Escape, AttributeValueIsWrittenAndMeasuredEscaped) {
    const EscapeCase& c = GetParam();
    if (!SettableAsText(c)) GTEST_SKIP() << "not a value the interface can set";
    Tree element(WithAttribute(outputtest::Tagged("e"), "v", Settable(c).c_str()));
    const QJXMLAttribute* attribute = element->tag->attributes;
    // The name, the equals sign, the quotes and the leading space add 5 bytes, so "hello" gives
    // 10.
    const std::string expected = " v='" + c.escaped + "'";
    EXPECT_EQ(attribute->GetLength(), static_cast<int>(expected.size()));
    std::string buffer(expected.size(), kGuard);
    int position = 0;
    attribute->Write(&buffer[0], &position);
    EXPECT_EQ(position, static_cast<int>(expected.size()));
    EXPECT_EQ(buffer, expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Escape, testing::ValuesIn(kEscapeCases));

}  // namespace
