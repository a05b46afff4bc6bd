// The reason, line and column that qjxmlpsr.hpp gives for a failed parse, at
// the position where the library itself left each kind of document.
#include "qjxmlpsr.hpp"
#include "parse/char_classes.h"
#include "support/test_memory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct StopCase {
    const char* text;
    const char* reason;  // the reason begins with this
    qjxmlpsr::Place stop;
    qjxmlpsr::Place opened;  // 0:0 when nothing is left open
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class StopReasonTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopReasonTest, NamesWhatStoppedTheParse) {
    const StopCase& c = GetParam();
    qjxmlpsr::Document document;
    qjxmlpsr::ParseResult result = document.parse(c.text);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.reason.substr(0, std::string(c.reason).size()), c.reason) << result.reason;
    EXPECT_EQ(result.line, c.stop.line);
    EXPECT_EQ(result.column, c.stop.column);
    EXPECT_EQ(result.opened_line, c.opened.line);
    EXPECT_EQ(result.opened_column, c.opened.column);
}

const StopCase kCases[] = {
    {"", "empty document", {1, 1}, {0, 0}},
    {"just text\n", "no element: the text holds no start tag", {2, 1}, {0, 0}},
    {"\xFF\xFE<\0a\0/\0>\0", "the text begins with a UTF-16 byte order mark", {1, 4}, {0, 0}},
    {"\xFE\xFF\0<\0a\0/\0>", "the text begins with a UTF-16 byte order mark", {1, 3}, {0, 0}},
    {"<a><b></a>", "end tag </a> does not match <b> (opened at 1:4)", {1, 7}, {1, 4}},
    {"<a>\n <b>\n </c>", "end tag </c> does not match <b> (opened at 2:2)", {3, 2}, {2, 2}},
    {"<a><b></b></c>", "end tag </c> does not match <a> (opened at 1:1)", {1, 11}, {1, 1}},
    {"<a></a >", "white space before \">\" in the end tag of <a>", {1, 4}, {1, 1}},
    {"<a></a", "end of text inside the end tag of <a>", {1, 4}, {1, 1}},
    {"</a>", "end tag before the first start tag", {1, 1}, {0, 0}},
    {"<a><b x='1'", "end of text inside the start tag <b> (opened at 1:4)", {1, 12}, {1, 4}},
    {"<a><bc", "end of text inside the start tag <bc> (opened at 1:4)", {1, 7}, {1, 4}},
    {"<a b='x", "end of text inside the value of attribute b of <a> (opened at 1:6)", {1, 8}, {1, 6}},
    {"<a b>", "the value of attribute b of <a> (at 1:4) lacks its opening quote: no quote follows", {1, 6},
     {1, 4}},
    {"<a x=1/>\n<b y=\"2\">", "the value of attribute x of <a> (at 1:4) lacks its opening quote: the library took its "
                              "value from the next quote, at 2:6",
     {2, 10}, {1, 4}},
    {"<a>\n<!-- </b> <c> -->\n</a>",
     "end tag </a> does not match <c> (opened at 2:11); the comment opened at 2:1 ended at the \">\" at 2:9, not at "
     "its \"-->\" at 2:15",
     {3, 1}, {2, 11}},
    // The comment that ended early comes first, and is the fault to fix.
    {"<!-- <x> -->\n<a x=1/><b y='2'>",
     "end of text before the end tag of <a> (opened at 2:1); the comment opened at 1:1 ended", {2, 18}, {2, 1}},
    {"<a><b/>text", "end of text before the end tag of <a> (opened at 1:1)", {1, 12}, {1, 1}},
    {"<a x='>'><b>", "end of text before the end tag of <b> (opened at 1:10)", {1, 13}, {1, 10}},
    {"<a><!-- c --><b><?p x?>", "end of text before the end tag of <b> (opened at 1:14)", {1, 24}, {1, 14}},
    {"<a><![CDATA[x]]></a>", "CDATA section (opened at 1:4): the library keeps it", {1, 16}, {1, 4}},
    {"<a><![CDATA[xyz", "unterminated CDATA section (opened at 1:4)", {1, 14}, {1, 4}},
    {"<![CDATA[", "unterminated CDATA section (opened at 1:1)", {1, 10}, {1, 1}},
    {"<a><![CDATA[x]]>", "CDATA section (opened at 1:4)", {1, 14}, {1, 4}},
    {"<a><!-- x", "end of text inside a comment or declaration (opened at 1:4)", {1, 10}, {1, 4}},
    {"<?xml version='1.0'", "end of text inside a processing instruction (opened at 1:1)", {1, 20}, {1, 1}},
    // A character reference holds any byte up to its ";": this "<" and this
    // "'" are not markup.
    {"<a>x&#x<b;<![CDATA[y</z>", "unterminated CDATA section (opened at 1:11)", {1, 22}, {1, 11}},
    {"<a b='&#x';'><![CDATA[y</z>", "unterminated CDATA section (opened at 1:14)", {1, 25}, {1, 14}},
};
INSTANTIATE_TEST_SUITE_P(Documents, StopReasonTest, ::testing::ValuesIn(kCases));

TEST(StopReason, EndOfTheHostsRangeAndItsNul) {
    qjxmlpsr::Document document;
    const char text[] = "<a><b></b>\0</a>";
    qjxmlpsr::ParseResult result = document.parse(text, static_cast<int>(sizeof text - 1));
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "end of text before the end tag of <a> (opened at 1:1)");
    EXPECT_EQ(result.column, 11);

    qjxmlpsr::Document again;
    result = again.parse("<a><b></b></a>", 6);
    EXPECT_EQ(result.reason, "end of text before the end tag of <b> (opened at 1:4)");
}

TEST(StopReason, FromAStartPositionPastEarlierMarkup) {
    qjxmlpsr::Document document;
    qjxmlpsr::ParseResult result = document.parse("<x></a><b></c>", -1, 7);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "end tag </c> does not match <b> (opened at 1:8)");
}

// Every request failing from the n-th on: the parse stops where the tree
// could not grow, on a start tag, a text or a value, or on the end tag of
// an element whose child array could not be made.
TEST(StopReason, OutOfMemoryWhereTheTreeCouldNotGrow) {
    const std::string text = "<a x='1'><b>t</b><c/></a>";
    int start_tags = 0;
    int end_tags = 0;
    for (long n = 1;; ++n) {
        qjxmlpsr::Document document;
        qjxmlpsr::ParseResult result{false, 0};
        {
            qjxml::test::ScopedAllocationFailure failing(n, true);
            result = document.parse(text.c_str());
        }
        if (result.ok) break;
        ASSERT_LT(static_cast<std::size_t>(result.position), text.size());
        const std::size_t at = static_cast<std::size_t>(result.position);
        if (text.compare(at, 4, "</a>") == 0) {
            EXPECT_EQ(result.reason, "out of memory: no room for the children of <a>") << n;
            ++end_tags;
            continue;
        }
        bool start_tag = text[at] == '<';
        EXPECT_EQ(result.reason, start_tag ? "out of memory: no room for the element that starts here"
                                           : "out of memory: no room for the text or value read here")
            << n;
        start_tags += start_tag;
    }
    EXPECT_GT(start_tags, 0);
    EXPECT_EQ(end_tags, 1);
}

// The walk that explains a parse must read a reference exactly where the
// library does, up to the longest name it reads: the "<" inside a reference
// is then text, and the parse stops at the CDATA section after it, not at a
// start tag.
TEST(StopReason, ReferenceNameLimitAgreesWithTheParser) {
    for (std::size_t digits = 0; digits <= qjxmlpsr::markup::kMaxReferenceName + 2; ++digits) {
        std::string reference = "&#x" + std::string(digits, '4') + ";";
        std::string text = "<a>" + reference + "</a>";
        qjxmlpsr::Document document;
        ASSERT_TRUE(document.parse(text.c_str()).ok);
        bool decoded = document.root().text() != reference;
        bool read = qjxmlpsr::markup::read_reference(text, 3).end != qjxmlpsr::markup::npos;
        EXPECT_EQ(decoded, read) << reference;

        std::string holding = "<a>&#x" + std::string(digits, '<') + ";<![CDATA[";
        qjxmlpsr::Document cut;
        qjxmlpsr::ParseResult result = cut.parse(holding.c_str());
        EXPECT_EQ(result.reason.find("CDATA section") != std::string::npos, read) << result.reason;
    }
}

// The walk tells names, white space and attributes apart by the parser's
// own byte classes.
TEST(StopReason, ByteClassesAgreeWithTheParser) {
    for (int byte = 1; byte < 256; ++byte) {
        char c = static_cast<char>(byte);
        EXPECT_EQ(qjxmlpsr::markup::ends_name(c), qjxml::chars::Is(c, qjxml::chars::kNameEnd)) << byte;
        EXPECT_EQ(qjxmlpsr::markup::is_white_space(c), qjxml::chars::Is(c, qjxml::chars::kWhiteSpace)) << byte;
        if (c == '>') continue;
        std::string text = std::string("<a ") + c + "='1'/>";
        qjxmlpsr::Document document;
        ASSERT_TRUE(document.parse(text.c_str()).ok) << byte;
        bool attribute = document.root().attributes().begin() != document.root().attributes().end();
        EXPECT_EQ(qjxmlpsr::markup::starts_attribute(c), attribute) << byte;
    }
}

}  // namespace
