// The warnings of qjxmlpsr_warnings.hpp for what the library reads
// differently from XML, found on the parse the library itself made.
#include "qjxmlpsr.hpp"
#include "qjxmlpsr_warnings.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using qjxmlpsr::WarningKind;

// Passes the parse's own ok flag and stop position on without asserting on them, so a text whose
// parse stops early can still be examined for warnings.
std::vector<qjxmlpsr::Warning> WarningsOf(const std::string& text) {
    qjxmlpsr::Document document;
    qjxmlpsr::ParseResult result = document.parse(text.c_str());
    return qjxmlpsr::find_warnings(text, 0, result.ok, result.position);
}

// One text that must raise exactly one warning. Places count from 1: in "<a/>\n<b/>" the second
// element stands at {2, 1}.
struct WarningCase {
    const char* text;
    WarningKind kind;
    const char* message;  // the message begins with this
    qjxmlpsr::Place place;
    // Further finds of the same kind, folded into the one warning: "&#09;&#65;" gives a warning
    // for the first and 1 here.
    int others;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WarningCase.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class WarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(WarningTest, SaysWhatWasReadDifferently) {
    const WarningCase& c = GetParam();
    std::vector<qjxmlpsr::Warning> warnings = WarningsOf(c.text);
    // Has to be an ASSERT, because warnings[0] is read below.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, c.kind);
    EXPECT_EQ(warnings[0].message.substr(0, std::string(c.message).size()), c.message) << warnings[0].message;
    EXPECT_EQ(warnings[0].place.line, c.place.line);
    EXPECT_EQ(warnings[0].place.column, c.place.column);
    EXPECT_EQ(warnings[0].others, c.others);
}

// In the comment rows the place is where the comment starts, while the message names the ">" that
// ended it. The row with x, y and z expects one other although there are three runs of text: x and
// y belong to the same <p> and count once, z belongs to <q>. Its place, column 9, is the x itself,
// past the space after the child.
const WarningCase kCases[] = {
    {"<a/>\n<b/>", WarningKind::content_not_read, "content after the outermost element (closed at 1:4) is not read",
     {2, 1}, 0},
    {"<a/>trailing text", WarningKind::content_not_read, "content after the outermost element", {1, 5}, 0},
    {"<!-- see <x> -->\n<a/>", WarningKind::comment_ends_early,
     "comment ends at the \">\" at 1:12, before its \"-->\" at 1:14", {1, 1}, 0},
    {"<a><!-- a > b --></a>", WarningKind::comment_ends_early, "comment ends at the \">\" at 1:11", {1, 4}, 0},
    {"<!-- -> x\n<a/>", WarningKind::comment_ends_early, "comment ends at the \">\" at 1:7; no \"-->\" follows",
     {1, 1}, 0},
    {"<a>&#09;&#65;</a>", WarningKind::decimal_reference, "decimal reference &#09; kept as text", {1, 4}, 1},
    {"<a b='&#65;'/>", WarningKind::decimal_reference, "decimal reference &#65;", {1, 7}, 0},
    {"<a>&nbsp;</a>", WarningKind::unknown_reference, "reference &nbsp; kept as text", {1, 4}, 0},
    {"<a>&#x0001F600;</a>", WarningKind::unknown_reference, "reference &#x0001F600; kept as text", {1, 4}, 0},
    {"<a>&#x263A; &#x100;</a>", WarningKind::hex_reference_cut,
     "reference &#x263A; is above 0xFF: the library keeps only its low byte", {1, 4}, 1},
    {"<p><gui>Kiedy</gui>: jak</p>", WarningKind::text_after_child,
     "text of <p> after a child element: it will be written ahead of the children", {1, 20}, 0},
    {"<p><i/> x <i/> y <q><i/>z</q></p>", WarningKind::text_after_child, "text of <p>", {1, 9}, 1},
    {"<a x=1/>\n<b y=\"2\">", WarningKind::unquoted_value, "the value of attribute x lacks its opening quote",
     {1, 4}, 0},
    {"<a><![CDATA[x]]></a>", WarningKind::cdata_section, "CDATA section: the library keeps it", {1, 4}, 0},
};
INSTANTIATE_TEST_SUITE_P(Documents, WarningTest, ::testing::ValuesIn(kCases));

// What XML reads the same way raises nothing: trailing comments and
// instructions, white space between children, the references the library
// decodes, a lone "&", text ahead of the children.
TEST(Warnings, NoneForWhatIsReadAsXmlReadsIt) {
    // "&#xFF;" is the highest reference that is not cut to its low byte. In "<!---->" the first
    // ">" is the one of "-->", so both readings end the comment at the same spot.
    const std::string kQuiet[] = {
        std::string("<?xml version='1.0'?>\n<!-- c -->\n<a x='1' y = \"2\">t<b/>\n") +
            "  <c>&amp;&lt;&#x41;&#xFF;</c>\n</a>\n<!-- after -->\n<?pi after?>\n",
        "<a>Tom & Jerry; &</a>",
        "<!---->\n<a/>",
    };
    for (const std::string& text : kQuiet) EXPECT_TRUE(WarningsOf(text).empty()) << text;
}

TEST(Warnings, EachKindOnceInTheOrderFound) {
    // The three decimal references lie on both sides of the comment and the child, yet make one
    // warning, placed by the first of them, with others at 2.
    std::vector<qjxmlpsr::Warning> warnings = WarningsOf("<r>&#1;<!-- > -->&#2;<a/>x&#3;</r><z/>");
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0].kind, WarningKind::decimal_reference);
    EXPECT_EQ(warnings[0].others, 2);
    EXPECT_EQ(warnings[1].kind, WarningKind::comment_ends_early);
    EXPECT_EQ(warnings[2].kind, WarningKind::text_after_child);
    EXPECT_EQ(warnings[3].kind, WarningKind::content_not_read);
}

}  // namespace
