#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "qjxmlpsr.h"
#include "support/test_memory.h"
#include "tree_text.h"

namespace {

using qjxml::test::TreeText;

struct CdataCase {
    const char* text;
    int end;
    int position;
    const char* tree;
};

void PrintTo(const CdataCase& c, std::ostream* os) { *os << '"' << c.text << "\" end " << c.end; }

class CdataTest : public testing::TestWithParam<CdataCase> {};

TEST_P(CdataTest, KeepsTheSectionAsItStandsAndEndsTheParse) {
    const CdataCase& c = GetParam();
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(c.text, &position, c.end), 0);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(TreeText(*root), c.tree);
    DeleteQJXMLElement(root);
}

INSTANTIATE_TEST_SUITE_P(Sections, CdataTest, testing::Values(
    CdataCase{"<a><![CDATA[x<y &amp;]]></a>", -1, 23, "a(CDATA/\"x<y &amp;\")"},
    // At the very end of the text, copying stops at end - 3, before the "]]>".
    CdataCase{"<![CDATA[abc]]>", -1, 12, "CDATA/\"abc\""},
    CdataCase{"<a>t <b/><![CDATA[ \n ]]> u</a>", -1, 23, "a\"t\"(b/,CDATA/\" \n \")"},
    CdataCase{"<a><b><![CDATA[]]></b></a>", -1, 17, "a(b(CDATA/\"\"))"},
    CdataCase{"<a><![CDATA[]]]]></a>", -1, 16, "a(CDATA/\"]]\")"},
    // The ninth byte of the opener is not looked at.
    CdataCase{"<a><![CDATAxyz]]></a>", -1, 16, "a(CDATA/\"yz\")"},
    // Copying stops three bytes before end when no "]]>" comes first.
    CdataCase{"<a><![CDATA[abcdef", -1, 15, "a(CDATA/\"abc\")"},
    CdataCase{"<a><![CDATA[ab", -1, 13, "a(CDATA/\"a\")"},
    // An opener of eight bytes before end opens a section, an empty one when
    // end cuts it off before its ninth byte.
    CdataCase{"<a><![CDATA[", -1, 12, "a(CDATA/\"\")"},
    CdataCase{"<a><![CDATA", -1, 12, "a(CDATA/\"\")"},
    CdataCase{"<a><![CDATA[x]]></a>", 14, 13, "a(CDATA/\"x\")"},
    // An opener cut off by end is a declaration that runs out.
    CdataCase{"<a><![CDA", -1, 10, "a"},
    CdataCase{"<a><![CDATA[x]]></a>", 10, 11, "a"}));

TEST(Cdata, AppendsToTheTextOfAnElementWithoutTag) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    root->SetText("xy");
    int position = 0;
    EXPECT_EQ(root->Parse("<![CDATA[abc]]>", &position, -1), 0);
    EXPECT_EQ(TreeText(*root), "CDATA/\"xyabc\"");
    DeleteQJXMLElement(root);
}

// The section's text grows geometrically, so a long section costs a few
// requests rather than one per 50 bytes, and ends with exactly its bytes.
TEST(Cdata, TextKeepsEveryByteAndGrowsInFewSteps) {
    long emptySection = 0;
    for (int length : {0, 1, 48, 49, 50, 51, 99, 100, 197, 200, 200000}) {
        SCOPED_TRACE(length);
        std::string content(static_cast<std::size_t>(length), 'q');
        std::string text = "<a><![CDATA[" + content + "]]></a>";
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        long before = qjxml::test::AllocationRequests();
        EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 0);
        long requests = qjxml::test::AllocationRequests() - before;
        if (length == 0) emptySection = requests;
        QJXMLElement* section = root->GetChild(0);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->textLen, length);
        EXPECT_EQ(std::string(section->text), content);
        EXPECT_LE(requests - emptySection, 16);
        DeleteQJXMLElement(root);
    }
}

// The NUL as the ninth byte of the opener ends the text there: nothing
// after it is read, let alone kept as the section's text.
TEST(Cdata, ANulAsTheOpenersNinthByteEndsTheText) {
    struct Case {
        std::string bytes;
        int end;
    } cases[] = {
        {std::string("<a><![CDATA", 12), INT_MAX},
        {std::string("<a><![CDATA\0SECRET after the NUL]]>", 36), 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        std::vector<char> block(c.bytes.begin(), c.bytes.end());  // exactly its bytes, for ASan
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        EXPECT_EQ(root->Parse(block.data(), &position, c.end), 0);
        EXPECT_EQ(TreeText(*root), "a(CDATA/\"\")");
        EXPECT_EQ(position, 12);
        DeleteQJXMLElement(root);
    }
}

}  // namespace
