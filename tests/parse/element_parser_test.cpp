#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "qjxmlpsr.h"
#include "refused_requests.h"
#include "tree_text.h"

namespace {

using qjxml::test::TreeText;

struct ElementCase {
    const char* text;
    int start;
    int end;  // passed as it is; -1 is the whole text
    int result;
    int position;
    const char* tree;  // TreeText of the parsed element
};

void PrintTo(const ElementCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" from " << c.start << " end " << c.end;
}

class ElementParseTest : public testing::TestWithParam<ElementCase> {};

TEST_P(ElementParseTest, BuildsTheTreeAndLeavesThePosition) {
    const ElementCase& c = GetParam();
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = c.start;
    EXPECT_EQ(root->Parse(c.text, &position, c.end), c.result);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(TreeText(*root), c.tree);
    DeleteQJXMLElement(root);
}

INSTANTIATE_TEST_SUITE_P(Documents, ElementParseTest, testing::Values(
    ElementCase{"<?xml version='1.0'?><root/>", 0, -1, 1, 27, "root/"},
    ElementCase{"junk <a/>", 0, -1, 1, 8, "a/"},
    ElementCase{"<!DOCTYPE a [<!ENTITY x 'y'>]><a/>", 0, -1, 1, 33, "a/"},
    ElementCase{"<a/><b/>", 0, -1, 1, 3, "a/"},
    ElementCase{"<a/>x", 0, 4, 1, 3, "a/"},
    ElementCase{"<a b='1'><c d='2'>t</c></a>", 0, -1, 1, 26, "a{b=1}(c{d=2}\"t\")"},
    ElementCase{"  <a/>", 2, -1, 1, 5, "a/"},
    // A child's attributes apart by one space, none, or more white space;
    // the white space that ends a value is cut off.
    ElementCase{"<a><c d='1\n' e='2 '\t f='3'g='4' /><c d='5'\n></c></a>", 0, -1, 1, 51,
                "a(c{d=1,e=2,f=3,g=4}/,c{d=5})"}));

INSTANTIATE_TEST_SUITE_P(CharacterData, ElementParseTest, testing::Values(
    ElementCase{"<a> x <b/> y </a>", 0, -1, 1, 16, "a\" x y\"(b/)"},
    ElementCase{"<a>x<b>y</b>z</a>", 0, -1, 1, 16, "a\"xz\"(b\"y\")"},
    ElementCase{"<a>1 &lt; 2 &#x41; &bogus; &#65;</a>", 0, -1, 1, 35, "a\"1 < 2 A &bogus; &#65;\""},
    ElementCase{"<a>&lt;&#x3c;&amp</a>", 0, -1, 1, 20, "a\"<<&amp\""},
    ElementCase{"<a>&#x;</a>", 0, -1, 1, 10, "a\"\""},
    ElementCase{"<a>\n</a>", 0, -1, 1, 7, "a\"\""},
    ElementCase{"<a> <b/> </a>", 0, -1, 1, 12, "a\"\"(b/)"},
    ElementCase{"<a>x \n</a>", 0, -1, 1, 9, "a\"x\""},
    ElementCase{"<a></a>", 0, -1, 1, 6, "a"},
    // A recognised reference may run over a "<" within its ten bytes.
    ElementCase{"<a>&#x41<b>;</a>", 0, -1, 1, 15, "a\"A\""},
    ElementCase{"<a>x &#x41<b>;y &amp; </a>", 0, -1, 1, 25, "a\"x Ay &\""}));

INSTANTIATE_TEST_SUITE_P(SkippedMarkup, ElementParseTest, testing::Values(
    ElementCase{"<a>x<!-- c -->y</a>", 0, -1, 1, 18, "a\"xy\""},
    ElementCase{"<a><!-- 1 > 0 --></a>", 0, -1, 1, 20, "a\" 0 -->\""},
    ElementCase{"<a><!-- <b>x</b> --></a>", 0, -1, 0, 12, "a\"x\""},
    ElementCase{"<a><?pi > ?></a>", 0, -1, 1, 15, "a\" ?>\""},
    ElementCase{"<a><!-- open", 0, -1, 0, 13, "a"},
    ElementCase{"<?pi", 0, -1, 0, 5, "?"}));

INSTANTIATE_TEST_SUITE_P(Failures, ElementParseTest, testing::Values(
    ElementCase{"<a><b></a>", 0, -1, 0, 6, "a(b)"},
    ElementCase{"<a><b></b></c>", 0, -1, 0, 10, "a(b)"},
    ElementCase{"<a>text", 0, -1, 0, 7, "a\"text\""},
    ElementCase{"</a>", 0, -1, 0, 0, "?"},
    ElementCase{"<a></a >", 0, -1, 0, 3, "a"},
    ElementCase{"<a></A>", 0, -1, 0, 3, "a"},
    ElementCase{"<a></ab>", 0, -1, 0, 3, "a"},
    ElementCase{"<a></a", 0, -1, 0, 3, "a"},
    ElementCase{"<a", 0, -1, 0, 3, "?"},
    ElementCase{"<a b='1", 0, -1, 0, 8, "a"},
    ElementCase{"<a/>", -1, -1, 0, -1, "?"},
    ElementCase{"<a/>", 4, -1, 0, 4, "?"},
    ElementCase{"<a/>", 2, 1, 0, 2, "?"},
    ElementCase{"", 0, -1, 0, 0, "?"},
    // A "<" on the last byte of the range reads as a start tag that runs out.
    ElementCase{"<a>x</a>", 0, 5, 0, 6, "a\"x\"(?)"},
    // A reference cut off by end is a plain "&".
    ElementCase{"<a>x&amp;</a>", 0, 6, 0, 6, "a\"x&a\""},
    // The text's NUL ends the range when end lies beyond it.
    ElementCase{"<a>text", 0, 100, 0, 7, "a\"text\""},
    ElementCase{"<a><b/>", 0, 100, 0, 7, "a(b/)"}));

// A child array is made at the first child, sized as the previous sibling's
// (up to 16 entries), and fitted at the end tag: siblings with more, fewer
// and as many children as the one before, around that bound.
TEST(ElementParse, GivesEachElementExactlyItsChildren) {
    const int counts[] = {0, 1, 3, 16, 17, 40};
    for (int first : counts) {
        for (int second : counts) {
            std::string text = "<r><a>";
            std::string tree = "r(a";
            for (int i = 0; i < first; ++i) {
                text += "<x/>";
                tree += i == 0 ? "(x/" : ",x/";
            }
            text += "</a><b>";
            tree += first ? "),b" : ",b";
            for (int i = 0; i < second; ++i) {
                text += "<y>t</y>";
                tree += i == 0 ? "(y\"t\"" : ",y\"t\"";
            }
            text += "</b></r>";
            tree += second ? "))" : ")";
            QJXMLElement* root = CreateQJXMLElement(nullptr);
            int position = 0;
            EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 1) << text;
            EXPECT_EQ(TreeText(*root), tree);
            EXPECT_EQ(root->GetChild(1)->GetChildCount(), second);
            DeleteQJXMLElement(root);
        }
    }
}

TEST(ElementParse, ReadsTheWholeExampleDocumentAndNothingAfterIt) {
    const char text[] =
        "<?xml version='1.0'?>\n<root a='1'>\n  <item>one &amp; two</item>\n  <item/>\n  tail\n</root>\ntrailing";
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(text, &position, -1), 1);
    EXPECT_EQ(position, static_cast<int>(std::strstr(text, "</root>") - text) + 6);
    EXPECT_EQ(TreeText(*root), "root{a=1}\"\n  tail\"(item\"one & two\",item/)");
    EXPECT_EQ(root->GetChild(0)->GetParent(), root);
    EXPECT_EQ(root->GetChild(1)->GetParent(), root);
    EXPECT_EQ(root->GetChild(1)->text, nullptr);
    DeleteQJXMLElement(root);
}

TEST(ElementParse, ASecondParseMakesEveryStartTagAChildAndIgnoresText) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    ASSERT_EQ(root->Parse("<r>t</r>", &position, -1), 1);
    const char again[] = "<a>x<b/></a>y";
    position = 0;
    EXPECT_EQ(root->Parse(again, &position, -1), 0);
    EXPECT_EQ(position, static_cast<int>(sizeof again - 1));
    EXPECT_EQ(TreeText(*root), "r\"t\"(a\"x\"(b/))");
    position = 0;
    EXPECT_EQ(root->Parse("<z>k</r>", &position, -1), 0);
    position = 0;
    EXPECT_EQ(root->Parse("</r>", &position, -1), 1);
    EXPECT_EQ(position, 3);
    DeleteQJXMLElement(root);
}

// Runs with many references decode each one, past those the parser keeps in
// mind between measuring a run and copying it.
TEST(ElementParse, DecodesEveryReferenceOfALongRun) {
    std::string text = "<a>";
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        text += "x&lt;&#x;&bogus;&#x42;";
        expected += "x<&bogus;B";
    }
    text += " <b/>&amp;</a>";
    expected += "&";
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 1);
    EXPECT_EQ(std::string(root->text), expected);
    EXPECT_EQ(root->textLen, static_cast<int>(expected.size()));
    DeleteQJXMLElement(root);
}

// A run with references is decoded on the stack up to a few hundred bytes
// and into a block of its own beyond: both sides of that room, and a
// reference that takes the run's "<" in.
TEST(ElementParse, DecodesRunsWithReferencesOfEveryLengthAroundTheStackRoom) {
    for (int length = 240; length <= 270; ++length) {
        for (const char* reference : {"&amp;", "&#x26<b>;"}) {
            SCOPED_TRACE(std::to_string(length) + " " + reference);
            std::string text = "<a>" + std::string(static_cast<std::size_t>(length), 'y') + reference + " z</a>";
            QJXMLElement* root = CreateQJXMLElement(nullptr);
            int position = 0;
            EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 1);
            EXPECT_EQ(TreeText(*root), "a\"" + std::string(static_cast<std::size_t>(length), 'y') + "& z\"");
            DeleteQJXMLElement(root);
        }
    }
}

// Child and attribute names are scanned several bytes at a time where the
// text ahead is known to hold no NUL. Names of every length up to past that
// run, each text in a heap block of exactly its size (a read past it shows
// under the sanitizers), and the text's end at the NUL or at end.
TEST(ElementParse, EndsNamesOfEveryLengthOnTheirDelimiters) {
    for (int length = 1; length <= 20; ++length) {
        std::string name = qjxml::test::Letters(length);
        std::string text = "<r><" + name + "/><" + name + "\t" + name + "='1'/><" + name + ">t</" + name + "><" +
                           name + "\n" + name + "=\"2\" " + name + "='3'></" + name + "></r>";
        std::string tree = "r(" + name + "/," + name + "{" + name + "=1}/," + name + "\"t\"," + name + "{" + name +
                           "=2," + name + "=3})";
        for (bool nulEnds : {false, true}) {
            QJXMLElement* root = qjxml::test::ParsedFromExactBlock(text, nulEnds);
            EXPECT_EQ(TreeText(*root), tree) << length << (nulEnds ? " bytes, NUL" : " bytes, end");
            DeleteQJXMLElement(root);
            // A child's name that the text's end cuts makes a tag without one.
            root = qjxml::test::ParsedFromExactBlock("<r><" + name, nulEnds);
            EXPECT_EQ(TreeText(*root), "r(?)") << length << (nulEnds ? " bytes cut by the NUL" : " bytes cut");
            DeleteQJXMLElement(root);
        }
    }
}

TEST(ElementParse, AppendsToTheTextTheElementHeldBefore) {
    // White space alone before a child is appended too, and cut off with
    // the white space the text ended in.
    const struct {
        const char* held;
        const char* text;
        const char* tree;
    } kCases[] = {
        {"pre ", "<d>cd</d>", "d\"pre cd\""},
        {"pre ", "<d> <e/>cd</d>", "d\"precd\"(e/)"},
        {"pre", "<d> <e/>cd</d>", "d\"precd\"(e/)"},
    };
    for (const auto& c : kCases) {
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        root->SetText(c.held);
        int position = 0;
        EXPECT_EQ(root->Parse(c.text, &position, -1), 1);
        EXPECT_EQ(TreeText(*root), c.tree) << c.held << " then " << c.text;
        DeleteQJXMLElement(root);
    }
}

// Indents between tags, of every length around the block that their spaces
// are skipped by, leave the text as it was; the same white space before
// character data stays in the text. Each text in a block of exactly its
// size, so that a read past it shows under the sanitizers.
TEST(ElementParse, KeepsTheTextAcrossIndentsOfEveryLength) {
    for (const char* unit : {" ", "\t", " \t", "\r\n"}) {
        std::string indent;
        for (int length = 0; length <= 40; ++length, indent += unit) {
            std::string text = "<a>x<b/>\n" + indent + "<c/>" + indent + "y\n" + indent + "</a>";
            QJXMLElement* root = qjxml::test::ParsedFromExactBlock(text, false);
            EXPECT_EQ(TreeText(*root), "a\"x" + indent + "y\"(b/,c/)") << length << " of " << unit;
            DeleteQJXMLElement(root);
            for (bool nulEnds : {false, true}) {
                root = qjxml::test::ParsedFromExactBlock("<a>x<b/>\n" + indent, nulEnds);
                EXPECT_EQ(TreeText(*root), "a\"x\"(b/)") << length << " of " << unit << " at the end";
                DeleteQJXMLElement(root);
            }
        }
    }
}

TEST(ElementParse, OutOfMemoryAtAnyRequestEndsWithZeroAndLeaksNothing) {
    const char text[] =
        "<?x?><r a='1' b='&amp;'>t&lt;<c/>u<p><x/><y/></p><d e=\"2\">v</d><q k='&lt;' m='3'/>"
        "<![CDATA[01234567890123456789012345678901234567890123456789]]></r>";
    qjxml::test::ParseRefusingEachRequest(text, 200, [](QJXMLElement& root, int result, bool completed) {
        EXPECT_EQ(result, 0);
        if (!completed) return;
        std::string digits;
        for (int i = 0; i < 5; ++i) digits += "0123456789";
        EXPECT_EQ(TreeText(root), "r{a=1,b=&}\"t<u\"(c/,p(x/,y/),d{e=2}\"v\",q{k=<,m=3}/,CDATA/\"" + digits + "\")");
    });
}

}  // namespace
