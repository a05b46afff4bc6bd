#include <gtest/gtest.h>

#include <ostream>
#include <string>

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
    CdataCase{"<a><![CDATA[", -1, 12, "a(CDATA/\"\")"},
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

// The text block starts at 50 bytes and grows by 50 whenever it is full:
// 50, 99, 148, 197... So one more request exactly when the content reaches
// 50, 99, 148 and 197 bytes.
TEST(Cdata, TextBlockGrowsInStepsOfFiftyBytes) {
    long previous = 0;
    for (int length = 0; length <= 200; ++length) {
        SCOPED_TRACE(length);
        std::string text = "<a><![CDATA[" + std::string(static_cast<std::size_t>(length), 'q') + "]]></a>";
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        long before = qjxml::test::AllocationRequests();
        root->Parse(text.c_str(), &position, -1);
        long requests = qjxml::test::AllocationRequests() - before;
        QJXMLElement* section = root->GetChild(0);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->textLen, length);
        EXPECT_EQ(std::string(section->text), std::string(static_cast<std::size_t>(length), 'q'));
        if (length > 0) {
            bool grows = length == 50 || length == 99 || length == 148 || length == 197;
            EXPECT_EQ(requests - previous, grows ? 1 : 0);
        }
        previous = requests;
        DeleteQJXMLElement(root);
    }
}

}  // namespace
