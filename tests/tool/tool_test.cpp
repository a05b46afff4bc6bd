// Runs the built qjxml as a process on sample and broken documents and checks
// its output and exit code. "@name" in an argument or an expected text stands
// for the path of the document of that name.
#include "process.h"

#include "qjxmlpsr.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qjxml::test {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The names here are what "@name" can stand for, beside the three that DocumentFiles adds. Keep
// them to letters and underscores, since Expand ends a name at the first other character. The map
// is built at the first call and kept until the process ends.
const std::map<std::string, std::string>& Documents() {
    // The line and column numbers in the case tables depend on these exact bytes. In "mismatch"
    // the <b> starts at column 4 and the </a> at column 7, which gives the 1:4 and 1:7 of its
    // case. The two documents with NUL bytes state their length, as a string made from a plain
    // literal would end at the first NUL. That NUL is byte 8 in "binary" and byte 5 in
    // "nul_after".
    static const std::map<std::string, std::string> documents = {
        {"good", "<?xml version='1.0'?>\n<a x='1'><b>t</b></a>\n"},
        {"mismatch", "<a><b></a>"},
        {"mismatch_lines", "<a>\n  <b>\n  </c>\n</a>"},
        {"start_tag_cut", "<a><b x='1'"},
        {"value_cut", "<a b='x"},
        {"no_end_tag", "<a><b/>text"},
        {"cdata", "<a><![CDATA[x]]></a>"},
        {"comment_cut", "<a><!-- x"},
        {"instruction_cut", "<?xml version='1.0'"},
        {"text_only", "just text\n"},
        {"end_tag_first", "</a>"},
        {"end_tag_space", "<a></a >"},
        {"deep", Repeat("<a>", 100000)},
        {"empty", ""},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20)},
        {"nul_after", std::string("<a/>\0<<<", 8)},
        {"two_roots", "<a/>\n<b/>\n"},
        {"comment_gt", "<!-- see <x> here -->\n<a/>\n"},
        {"comment_gt_refused", "<a>\n<!-- </b> <c> -->\n</a>\n"},
        {"references", "<a>&#09;&#32; &nbsp; &#x263A;</a>"},
        {"mixed", "<p><gui>Kiedy</gui>: jak</p>"},
        {"unquoted", "<r><a x=1/>\n<b y=\"2\"></b></r>"},
        // Large in bytes, not in children: the child array grows to exact
        // sizes, which is quadratic where every reallocation moves.
        {"big", "<r>" + std::string(16 << 20, 'x') + Repeat("<i a='1'>x</i>", 2000) + "</r>"},
    };
    return documents;
}

// Writes the documents to disk and keeps their paths, so that the tool can open them by name. The
// files last as long as the object: directory_ removes them when it goes, and paths taken from
// Expand lead nowhere after that.
class DocumentFiles {
public:
    DocumentFiles() {
        for (const auto& [name, bytes] : Documents()) {
            paths_[name] = directory_.path() + "/" + name + ".xml";
            WriteFile(paths_[name], bytes);
        }
        // These three names have no bytes in Documents(). The catalog is read where it lies, so
        // kCatalogCompact and kCatalogOutline must follow its content. Nothing is written at
        // "missing", and "dir" is the directory itself, so the tool can read neither as a
        // document.
        paths_["catalog"] = QJXML_EXAMPLES_DIR "/catalog.xml";
        paths_["missing"] = directory_.path() + "/missing.xml";
        paths_["dir"] = directory_.path();
    }

    // text with every "@name" replaced by the path of that document.
    std::string Expand(const std::string& text) const {
        std::string out;
        // For "@good: ok" the scan starts at i = 0 and stops at end = 5, the colon. The path of
        // good is appended and i becomes 4, so the loop goes on at the colon. Paths go straight to
        // out and are not scanned again, so an @ inside a path is kept as it is.
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::size_t end = i + 1;
            // The longest run of letters and underscores is the name, so "@mismatch_lines" is not
            // taken for "@mismatch" with a tail. The cast is needed because isalpha is undefined
            // for negative values other than EOF, which a char above 0x7F may give. For a
            // character other than @, end stays at i + 1.
            while (text[i] == '@' && end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            auto found = end > i + 1 ? paths_.find(text.substr(i + 1, end - i - 1)) : paths_.end();
            // Ordinary characters come through here too, as does an @ with no known name after it.
            // That one character is copied, so a misspelt name stays as written in the argument or
            // expected text.
            if (found == paths_.end()) {
                out += text[i];
                continue;
            }
            out += found->second;
            i = end - 1;
        }
        return out;
    }

private:
    TemporaryDirectory directory_;
    std::map<std::string, std::string> paths_;
};

// One run of the tool and what it must give. A null expectation is not checked, while "" in out
// demands that standard output is empty. Names after @ are expanded in args, input and the three
// expected texts, but not in title.
struct ToolCase {
    const char* title;
    std::vector<std::string> args;
    int exit_code;
    const char* out;      // the whole standard output, or null for any
    const char* out_has;  // a piece of it, or null
    const char* err_has;  // a piece of standard error, or null
    // Rows that leave this out give the tool an empty standard input. The "check stdin" row names
    // a document here, as its argument "-" makes the tool read standard input.
    const char* input = "/dev/null";
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.title; }

// The cases of a suite share one set of files, since writing them again for each case, with one of
// over 16 MiB, would cost much. This relies on the cases leaving the files unchanged.
class ToolTest : public ::testing::TestWithParam<ToolCase> {
protected:
    // Runs once for each suite, and each INSTANTIATE_TEST_SUITE_P below makes a suite of its own,
    // so a full run writes the files several times.
    static void SetUpTestSuite() { files_ = new DocumentFiles(); }
    static void TearDownTestSuite() {
        delete files_;
        files_ = nullptr;
    }
    static DocumentFiles* files_;
};

DocumentFiles* ToolTest::files_ = nullptr;

TEST_P(ToolTest, PrintsAndExits) {
    const ToolCase& c = GetParam();
    std::vector<std::string> command = {QJXML_TOOL};
    for (const std::string& arg : c.args) command.push_back(files_->Expand(arg));
    ProcessResult result = RunProcess(command, files_->Expand(c.input));
    // Both streams are attached to whatever fails below, so that a wrong exit code can be
    // understood from what the tool said.
    SCOPED_TRACE("stdout: " + result.out + "\nstderr: " + result.err);
    EXPECT_EQ(result.exit_code, c.exit_code);
    if (c.out) {
        EXPECT_EQ(result.out, files_->Expand(c.out));
    }
    if (c.out_has) {
        EXPECT_NE(result.out.find(files_->Expand(c.out_has)), std::string::npos);
    }
    if (c.err_has) {
        EXPECT_NE(result.err.find(files_->Expand(c.err_has)), std::string::npos);
    }
}

// What write gives for the catalog: one line with no white space between elements, values in
// single quotes and the & in the third title escaped. It is compared whole, with the line end.
constexpr const char* kCatalogCompact =
    "<catalog name='Autumn list' year='2026'>"
    "<book id='b1' lang='en' price='12.50'><title>The Quiet Harbour</title><author>Mara Lind</author>"
    "<tags><tag>fiction</tag><tag>sea</tag></tags></book>"
    "<book id='b2' lang='de' price='9.90'><title>Stille Wasser</title><author>Jonas Keller</author></book>"
    "<book id='b3' lang='en' price='24.00'><title>Salt &amp; Stone</title><author>Ana Ruiz</author>"
    "<note>Signed copies</note></book>"
    "<magazine id='m1' lang='en' price='4.20'><title>Harbour Monthly</title></magazine></catalog>\n";

// The digit is the depth, with the outermost element at 1: catalog is 1, book 2, tags 3 and its
// two tag elements 4.
constexpr const char* kCatalogOutline =
    "1catalog\n2book\n3title\n3author\n3tags\n4tag\n4tag\n2book\n3title\n3author\n"
    "2book\n3title\n3author\n3note\n2magazine\n3title\n";

// The exit code is 0 when the documents are accepted, 1 when one is refused and 2 when a file
// cannot be read; 2 wins when both happen. Errors go to standard error, so a refused run leaves
// standard output empty unless another file passed. In "deep nesting" the last of the 100000 tags
// of three bytes starts at 3 * 99999 + 1 = 299998, the column expected.
const ToolCase kDocumentCases[] = {
    {"check ok", {"check", "@catalog"}, 0, "@catalog: ok\n", nullptr, nullptr},
    {"check several", {"check", "@good", "@catalog"}, 0, "@good: ok\n@catalog: ok\n", nullptr, nullptr},
    {"check stdin", {"check", "-"}, 0, "<stdin>: ok\n", nullptr, nullptr, "@good"},
    {"check big", {"check", "@big"}, 0, "@big: ok\n", nullptr, nullptr},
    {"end tag mismatch", {"check", "@mismatch"}, 1, "", nullptr,
     "@mismatch:1:7: error: end tag </a> does not match <b> (opened at 1:4)"},
    {"end tag mismatch over lines", {"check", "@mismatch_lines"}, 1, "", nullptr,
     "@mismatch_lines:3:3: error: end tag </c> does not match <b> (opened at 2:3)"},
    {"end inside start tag", {"check", "@start_tag_cut"}, 1, "", nullptr,
     "@start_tag_cut:1:12: error: end of text inside the start tag <b> (opened at 1:4)"},
    {"end inside value", {"check", "@value_cut"}, 1, "", nullptr,
     "@value_cut:1:8: error: end of text inside the value of attribute b of <a> (opened at 1:6)"},
    {"end before end tag", {"check", "@no_end_tag"}, 1, "", nullptr,
     "@no_end_tag:1:12: error: end of text before the end tag of <a> (opened at 1:1)"},
    {"cdata ends the parse", {"check", "@cdata"}, 1, "", nullptr,
     "@cdata:1:16: error: CDATA section (opened at 1:4): the library keeps it as an element named CDATA"},
    {"end inside comment", {"check", "@comment_cut"}, 1, "", nullptr,
     "@comment_cut:1:10: error: end of text inside a comment or declaration (opened at 1:4)"},
    {"end inside instruction", {"check", "@instruction_cut"}, 1, "", nullptr,
     "@instruction_cut:1:20: error: end of text inside a processing instruction (opened at 1:1)"},
    {"no element", {"check", "@text_only"}, 1, "", nullptr, "@text_only:2:1: error: no element"},
    {"end tag first", {"check", "@end_tag_first"}, 1, "", nullptr,
     "@end_tag_first:1:1: error: end tag before the first start tag"},
    {"space in end tag", {"check", "@end_tag_space"}, 1, "", nullptr,
     "@end_tag_space:1:4: error: white space before \">\" in the end tag of <a>"},
    {"deep nesting", {"check", "@deep"}, 1, "", nullptr,
     "error: end of text before the end tag of <a> (opened at 1:299998)"},
    {"empty file", {"check", "@empty"}, 1, "", nullptr, "@empty:1:1: error: empty document"},
    {"binary file", {"check", "@binary"}, 1, "", nullptr, "@binary:1:8: note: NUL byte"},
    {"binary file reason", {"check", "@binary"}, 1, "", nullptr, "error: no element"},
    {"text after NUL unread", {"check", "@nul_after"}, 0, "@nul_after: ok\n", nullptr,
     "@nul_after:1:5: note: NUL byte: the text from here on is not read"},
    {"one refused among several", {"check", "@good", "@mismatch"}, 1, "@good: ok\n", nullptr, "end tag </a>"},
    {"missing file", {"check", "@missing"}, 2, "", nullptr, "cannot read @missing"},
    {"directory", {"check", "@dir"}, 2, "", nullptr, "cannot read @dir"},
    {"unreadable beats refused", {"check", "@mismatch", "@missing"}, 2, "", nullptr, "cannot read"},
    {"write", {"write", "@catalog"}, 0, kCatalogCompact, nullptr, nullptr},
    {"unquoted value", {"check", "@unquoted"}, 1, "", nullptr,
     "@unquoted:2:10: error: the value of attribute x of <a> (at 1:7) lacks its opening quote: the library took its "
     "value from the next quote, at 2:6"},
    {"write refused", {"write", "@mismatch"}, 1, "", nullptr, "error: end tag"},
    {"outline", {"outline", "@catalog"}, 0, kCatalogOutline, nullptr, nullptr},
    {"outline refused", {"outline", "@empty"}, 1, "", nullptr, "empty document"},
};
// GoogleTest numbers the cases by their place in the array, as in
// Documents/ToolTest.PrintsAndExits/0, so a row added in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Documents, ToolTest, ::testing::ValuesIn(kDocumentCases));

// A warning by itself leaves the exit code at 0; --strict makes it 1 and keeps standard output
// empty. Where out is given, it can show what the warning is about: for "mixed" the text ": jak"
// comes before <gui>. In "references" the decimal &#09; and &#32; share one warning, hence the "1
// more like it". The "quiet" row does not check standard error; the test after the table does.
const ToolCase kWarningCases[] = {
    {"content not read", {"check", "@two_roots"}, 0, "@two_roots: ok\n", nullptr,
     "@two_roots:2:1: warning: content after the outermost element (closed at 1:4) is not read"},
    {"comment ends early", {"outline", "@comment_gt"}, 0, "1a\n", nullptr,
     "@comment_gt:1:1: warning: comment ends at the \">\" at 1:12, before its \"-->\" at 1:19"},
    {"comment named beside the error", {"check", "@comment_gt_refused"}, 1, "", nullptr,
     "@comment_gt_refused:2:1: warning: comment ends at the \">\" at 2:9, before its \"-->\" at 2:15"},
    {"decimal reference", {"write", "@references"}, 0, nullptr, nullptr,
     "@references:1:4: warning: decimal reference &#09; kept as text: the library reads only &#x...; references "
     "(and 1 more like it)"},
    {"unknown reference", {"write", "@references"}, 0, nullptr, nullptr,
     "@references:1:15: warning: reference &nbsp; kept as text"},
    {"hex reference cut", {"write", "@references"}, 0, nullptr, nullptr,
     "@references:1:22: warning: reference &#x263A; is above 0xFF: the library keeps only its low byte"},
    {"text ahead of children", {"write", "@mixed"}, 0, "<p>: jak<gui>Kiedy</gui></p>\n", nullptr,
     "@mixed:1:20: warning: text of <p> after a child element: it will be written ahead of the children"},
    {"cdata warning", {"check", "@cdata"}, 1, "", nullptr,
     "@cdata:1:4: warning: CDATA section: the library keeps it as an element named CDATA"},
    {"warnings in select", {"select", "@two_roots", "*"}, 0, "0 elements\n", nullptr,
     "warning: content after the outermost element"},
    {"strict refuses a warning", {"check", "--strict", "@two_roots"}, 1, "", nullptr,
     "@two_roots: error: refused under --strict"},
    {"strict write prints nothing", {"write", "@mixed", "--strict"}, 1, "", nullptr, "warning: text of <p>"},
    {"strict passes a clean file", {"check", "--strict", "@catalog"}, 0, "@catalog: ok\n", nullptr, nullptr},
    {"quiet", {"check", "--quiet", "@two_roots"}, 0, "@two_roots: ok\n", nullptr, nullptr},
    {"quiet strict", {"select", "@two_roots", "*", "--quiet", "--strict"}, 1, "", nullptr, "refused under --strict"},
};
INSTANTIATE_TEST_SUITE_P(Warnings, ToolTest, ::testing::ValuesIn(kWarningCases));

// --quiet prints nothing but the error.
TEST_F(ToolTest, QuietLeavesOnlyTheError) {
    // This document gives a warning without --quiet, as "comment ends early" above shows, so an
    // empty standard error means that it was held back. The test stands outside the tables because
    // ToolCase can ask for a piece of standard error but not for its absence.
    ProcessResult clean = RunProcess({QJXML_TOOL, "outline", "--quiet", files_->Expand("@comment_gt")});
    EXPECT_EQ(clean.err, "");
    // Here a warning and an error are both due: the first must go and the second must stay.
    ProcessResult refused = RunProcess({QJXML_TOOL, "check", "--quiet", files_->Expand("@comment_gt_refused")});
    EXPECT_EQ(refused.err.find("warning"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("error: end tag </a> does not match <c>"), std::string::npos) << refused.err;
}

// Values are compared and sorted as strings. Descending by price gives 9.90, 24.00, 12.50, since
// '9' is above '2' and '2' above '1', and price<'20' finds 12.50 but not 9.90. Conditions narrow
// the list one after another: in "two filters" lang='en' keeps b1, b3 and m1, and id>'b2' then
// drops b1. The count comes last, with "1 element" in the singular.
const ToolCase kSelectCases[] = {
    {"select compact", {"select", "@catalog", "book"}, 0, nullptr,
     "<book id='b2' lang='de' price='9.90'><title>Stille Wasser</title><author>Jonas Keller</author></book>\n"
     "<book id='b3'",
     nullptr},
    {"select count", {"select", "@catalog", "book"}, 0, nullptr, "</book>\n3 elements\n", nullptr},
    {"sort descending, as strings", {"select", "@catalog", "book", "--sort", "price DESC", "--names"}, 0,
     "book id='b2' lang='de' price='9.90'\nbook id='b3' lang='en' price='24.00'\n"
     "book id='b1' lang='en' price='12.50'\n3 elements\n",
     nullptr, nullptr},
    {"recursive text wildcard", {"select", "@catalog", "*", "--recursive", "--where", "body.text='*Harbour*'", "--names"},
     0, "title\ntitle\n2 elements\n", nullptr, nullptr},
    {"where then filter, sorted",
     {"select", "@catalog", "*", "--where", "attrib.price", "--filter", "attrib.lang.value='en'", "--sort", "id", "--names"},
     0,
     "book id='b1' lang='en' price='12.50'\nbook id='b3' lang='en' price='24.00'\n"
     "magazine id='m1' lang='en' price='4.20'\n3 elements\n",
     nullptr, nullptr},
    {"value compared as string", {"select", "@catalog", "book", "--where", "attrib.price.value<'20'", "--names"}, 0,
     "book id='b1' lang='en' price='12.50'\n1 element\n", nullptr, nullptr},
    {"two filters", {"select", "@catalog", "*", "--filter", "attrib.lang.value='en'", "--filter", "attrib.id.value>'b2'", "--names"},
     0, "book id='b3' lang='en' price='24.00'\nmagazine id='m1' lang='en' price='4.20'\n2 elements\n", nullptr, nullptr},
    {"nothing listed", {"select", "@catalog", "journal"}, 0, "0 elements\n", nullptr, nullptr},
    {"escaped pattern", {"select", "@catalog", "b\\ook", "--names", "--where", "attrib.id.value='b1'"}, 0,
     "book id='b1' lang='en' price='12.50'\n1 element\n", nullptr, nullptr},
    {"document refused", {"select", "@mismatch", "*"}, 1, "", nullptr, "error: end tag"},
};
INSTANTIATE_TEST_SUITE_P(Select, ToolTest, ::testing::ValuesIn(kSelectCases));

// The document is the accepted catalog, so the refusal can come from the query alone. It exits
// with 1, not with the 2 of a usage error, and prints nothing to standard output. The tool is
// stricter here than the library: text after the closing quote, which the library ignores, and
// price>'5', which it takes as no condition, are both refused.
const ToolCase kQueryRefusals[] = {
    {"no quote after operator", {"select", "@catalog", "*", "--where", "attrib.id.value=5"}, 1, "", nullptr,
     "missing \"'\" after the operator \"=\""},
    {"no closing quote", {"select", "@catalog", "*", "--where", "attrib.id.value>'5"}, 1, "", nullptr,
     "missing closing \"'\""},
    {"empty value", {"select", "@catalog", "*", "--where", "attrib.id.value=''"}, 1, "", nullptr, "empty value"},
    {"unknown operator", {"select", "@catalog", "*", "--where", "attrib.id.value=='5'"}, 1, "", nullptr,
     "unknown operator \"==\""},
    {"dot not followed by value", {"select", "@catalog", "*", "--where", "attrib.a.b"}, 1, "", nullptr,
     "must be followed by \"value\" and an operator"},
    {"empty attribute name", {"select", "@catalog", "*", "--where", "attrib..x"}, 1, "", nullptr,
     "empty attribute name"},
    {"no attribute name", {"select", "@catalog", "*", "--where", "attrib."}, 1, "", nullptr, "no attribute name"},
    {"letter case", {"select", "@catalog", "*", "--where", "Attrib.x"}, 1, "", nullptr,
     "begins with \"attrib.\" or \"body.text\""},
    {"lone value", {"select", "@catalog", "*", "--where", "value='x'"}, 1, "", nullptr,
     "\"value\" stands only after an attribute name"},
    {"body.text without operator", {"select", "@catalog", "*", "--where", "body.text"}, 1, "", nullptr,
     "expected an operator"},
    {"two wildcards", {"select", "@catalog", "*", "--where", "attrib.a*.value='b*'"}, 1, "", nullptr,
     "cannot both be"},
    {"quote in attribute name", {"select", "@catalog", "*", "--where", "attrib.a'b"}, 1, "", nullptr, "holds \"'\""},
    {"text after value", {"select", "@catalog", "*", "--where", "attrib.id.value='5'junk"}, 1, "", nullptr,
     "unexpected text after the closing \"'\""},
    {"text condition in filter", {"select", "@catalog", "*", "--filter", "body.text='x'"}, 1, "", nullptr,
     "attribute conditions only"},
    {"quote in pattern", {"select", "@catalog", "it'em"}, 1, "", nullptr, "holds \"'\""},
    {"no condition at all", {"select", "@catalog", "*", "--where", "price>'5'"}, 1, "", nullptr,
     "the library takes this as no condition at all"},
    {"sort suffix in lower case", {"select", "@catalog", "book", "--sort", "price desc"}, 1, "", nullptr,
     "qjxml select: --sort \"price desc\": \"price desc\" is read as the attribute name \"price desc\""},
    {"sort suffix ASC", {"select", "@catalog", "book", "--sort", "price ASC"}, 1, "", nullptr,
     "only \" DESC\" (one space, upper case)"},
    {"sort DESC alone", {"select", "@catalog", "book", "--sort", " DESC"}, 1, "", nullptr, "no attribute name"},
};
INSTANTIATE_TEST_SUITE_P(QueryRefusals, ToolTest, ::testing::ValuesIn(kQueryRefusals));

// A command line that cannot be carried out exits with 2, and help that was asked for with 0.
// Usage goes to standard error when there are no arguments, but to standard output for "help
// bogus", which still exits with 2. --where and --sort may be given once, while --filter may be
// repeated, as in "two filters" above. The version row joins its text from macros, so it follows
// the version numbers of the build.
const ToolCase kUsageCases[] = {
    {"no arguments", {}, 2, "", nullptr, "usage: qjxml COMMAND"},
    {"unknown command", {"frobnicate"}, 2, "", nullptr, "unknown command frobnicate"},
    {"select without pattern", {"select", "@catalog"}, 2, "", nullptr, "expected FILE and PATTERN"},
    {"unknown option", {"select", "@catalog", "book", "--bogus"}, 2, "", nullptr, "unknown option --bogus"},
    {"option without value", {"select", "@catalog", "book", "--where"}, 2, "", nullptr, "--where needs a value"},
    {"write without file", {"write"}, 2, "", nullptr, "usage: qjxml write FILE"},
    {"check without file", {"check"}, 2, "", nullptr, "usage: qjxml check FILE"},
    {"select missing file", {"select", "@missing", "book"}, 2, "", nullptr, "cannot read"},
    {"tool help", {"--help"}, 0, nullptr, "usage: qjxml COMMAND", nullptr},
    {"version", {"--version"}, 0, "qjxml " QJXML_VERSION ": QJXMLPsr " QJXML_VERSION ", interface " QJXMLPSR_VERSION
     " (served by the loaded library)\n", nullptr, nullptr},
    {"where twice", {"select", "@catalog", "book", "--where", "attrib.id", "--where", "attrib.lang"}, 2, "", nullptr,
     "--where given twice"},
    {"sort twice", {"select", "@catalog", "book", "--sort", "id", "--sort", "lang"}, 2, "", nullptr,
     "--sort given twice"},
    {"select help", {"select", "--help"}, 0, nullptr, "attrib.NAME.value OP 'V'", nullptr},
    {"select help sort keys", {"help", "select"}, 0, nullptr, "\"price DESC\"", nullptr},
    {"check help", {"check", "-h"}, 0, nullptr, "usage: qjxml check FILE", nullptr},
    {"help for no such command", {"help", "bogus"}, 2, nullptr, "usage: qjxml COMMAND", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Usage, ToolTest, ::testing::ValuesIn(kUsageCases));

}  // namespace
}  // namespace qjxml::test
