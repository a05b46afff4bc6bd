// The reason the tool gives for a stopped parse, from the position where the
// parser leaves each kind of document.
#include "stop_reason.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct StopCase {
    const char* text;
    int position;
    const char* reason;  // the reason begins with this
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << '"' << c.text << "\" at " << c.position; }

class StopReasonTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopReasonTest, NamesWhatStoppedTheParse) {
    const StopCase& c = GetParam();
    std::string reason = qjxml_tool::stop_reason(c.text, c.position);
    EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason) << reason;
}

const StopCase kCases[] = {
    {"", 0, "empty document"},
    {"just text\n", 10, "no element: the text holds no start tag"},
    {"<a><b></a>", 6, "end tag </a> does not match <b> (opened at 1:4)"},
    {"<a>\n <b>\n </c>", 10, "end tag </c> does not match <b> (opened at 2:2)"},
    {"<a><b></b></c>", 10, "end tag </c> does not match <a> (opened at 1:1)"},
    {"<a></a >", 3, "white space before \">\" in the end tag of <a>"},
    {"<a></a", 3, "end of text inside the end tag of <a>"},
    {"</a>", 0, "end tag before the first start tag"},
    {"<a><b x='1'", 11, "end of text inside the start tag <b> (opened at 1:4)"},
    {"<a><bc", 6, "end of text inside the start tag <bc> (opened at 1:4)"},
    {"<a b='x", 7, "end of text inside the value of attribute b of <a> (opened at 1:6)"},
    {"<a b>", 5, "end of text inside the start tag <a> (opened at 1:1)"},
    {"<a><b/>text", 11, "end of text before the end tag of <a> (opened at 1:1)"},
    {"<a x='>'><b>", 12, "end of text before the end tag of <b> (opened at 1:10)"},
    {"<a><!-- c --><b><?p x?>", 23, "end of text before the end tag of <b> (opened at 1:14)"},
    {"<a><![CDATA[x]]></a>", 15, "CDATA section (opened at 1:4): the library keeps it"},
    {"<a><![CDATA[xyz", 13, "unterminated CDATA section (opened at 1:4)"},
    {"<![CDATA[", 9, "unterminated CDATA section (opened at 1:1)"},
    {"<a><![CDATA[x]]>", 13, "CDATA section (opened at 1:4)"},
    {"<a><!-- x", 9, "end of text inside a comment or declaration (opened at 1:4)"},
    {"<?xml version='1.0'", 19, "end of text inside a processing instruction (opened at 1:1)"},
    {"<a><a><a>", 6, "out of memory: no room for the element that starts here"},
    // A character reference holds any byte up to its ";": this "<" and this
    // "'" are not markup.
    {"<a>x&#x<b;<![CDATA[y</z>", 21, "unterminated CDATA section (opened at 1:11)"},
    {"<a b='&#x';'><![CDATA[y</z>", 24, "unterminated CDATA section (opened at 1:14)"},
};
INSTANTIATE_TEST_SUITE_P(Documents, StopReasonTest, ::testing::ValuesIn(kCases));

}  // namespace
