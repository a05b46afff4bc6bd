#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/element.h"
#include "platform/memory.h"
#include "qjxmlpsr.h"
#include "refused_requests.h"
#include "support/test_memory.h"
#include "tree_text.h"

namespace {

using qjxml::test::TreeText;

// A first run with references that outgrows the stack is decoded on into a
// block; each reference that takes a "<" in carries the run on past it, so
// the block widens again, once per such reference.
std::string LongRun(int references, std::string& expected) {
    std::string text = "<a>";
    expected = "a\"";
    for (int i = 0; i < references; ++i) {
        std::string stretch(200, static_cast<char>('a' + i % 26));
        text += stretch + "&amp;" + stretch + "&#x42<b>;";
        expected += stretch + "&" + stretch + "B";
    }
    text += " tail &lt; \n</a>";
    expected += " tail <\"";
    return text;
}

TEST(CharacterData, LongRunsWidenPastEveryReferenceThatTakesAMarkupStartIn) {
    for (int references : {1, 2, 5}) {
        SCOPED_TRACE(references);
        std::string expected;
        std::string text = LongRun(references, expected);
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        EXPECT_EQ(root->Parse(text.c_str(), &position, -1), 1);
        EXPECT_EQ(TreeText(*root), expected);
        EXPECT_EQ(position, static_cast<int>(text.size()) - 1);
        DeleteQJXMLElement(root);
    }
}

TEST(CharacterData, OutOfMemoryWhileALongRunWidensLeaksNothing) {
    std::string expected;
    std::string text = LongRun(3, expected);
    qjxml::test::ParseRefusingEachRequest(text.c_str(), 50, [&](QJXMLElement& root, int result, bool completed) {
        // A refused request that the parse can do without (a page, a cut)
        // leaves the whole text; one it needs leaves none.
        if (completed || result == 1) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(TreeText(root), expected);
        } else {
            EXPECT_EQ(root.text, nullptr);
        }
    });
}

// Where a parse of a page's worth of text puts a text: one of
// kLongTextBytes with its NUL or more on a page of long texts, away from
// the elements, whichever way it was read; a shorter one in its element's
// block or beside it. A comment pads the document to that size.
std::string PageOfTextDocument(const std::string& content) {
    return "<r><!--" + std::string(400, ' ') + "--><f a='1'/>" + content + "<g/></r>";
}

const qjxml::block_layout::Page* PageOf(const void* block) {
    return qjxml::block_layout::PageOf(qjxml::block_layout::HeaderOf(block));
}

const int kLongText = static_cast<int>(qjxml::kLongTextBytes) - 1;  // without its NUL

struct PlacedTextCase {
    const char* title;
    std::string content;  // of the second child, p, whose text (or CDATA child's) is looked at
    std::string text;
    bool cdata;
    bool apart;
};

void PrintTo(const PlacedTextCase& c, std::ostream* os) { *os << c.title; }

std::string Xs(int bytes) { return std::string(static_cast<std::size_t>(bytes), 'x'); }

// A run with a reference first, that decodes to that many bytes.
std::string Decoded(int bytes) { return "&amp;" + Xs(bytes - 1); }

const PlacedTextCase kPlacedTexts[] = {
    {"plain, one under", "<p>" + Xs(kLongText - 1) + "</p>", Xs(kLongText - 1), false, false},
    {"plain, at", "<p>" + Xs(kLongText) + "</p>", Xs(kLongText), false, true},
    {"plain, over", "<p>" + Xs(kLongText + 1) + "</p>", Xs(kLongText + 1), false, true},
    {"decoded, one under", "<p>" + Decoded(kLongText - 1) + "</p>", "&" + Xs(kLongText - 2), false, false},
    {"decoded, at", "<p>" + Decoded(kLongText) + "</p>", "&" + Xs(kLongText - 1), false, true},
    {"decoded past the stack", "<p>" + Decoded(1000) + " &lt;</p>", "&" + Xs(999) + " <", false, true},
    {"appended, short", "<p>ab<!---->cd &amp; e</p>", "abcd & e", false, false},
    {"appended, long", "<p>ab<!---->" + Xs(kLongText) + "&amp;</p>", "ab" + Xs(kLongText) + "&", false, true},
    {"appended in steps", "<p>" + Xs(100) + "<!---->" + Xs(100) + "<!---->" + Xs(100) + "</p>", Xs(300), false,
     true},
    {"CDATA, short", "<p><![CDATA[" + Xs(20) + "]]></p>", Xs(20), true, false},
    {"CDATA, long", "<p><![CDATA[" + Xs(600) + "]]></p>", Xs(600), true, true},
};

class PlacedTextTest : public testing::TestWithParam<PlacedTextCase> {};

TEST_P(PlacedTextTest, LongTextsLieApartFromTheElements) {
    const PlacedTextCase& c = GetParam();
    const std::string xml = PageOfTextDocument(c.content);
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    root->Parse(xml.c_str(), &position, -1);
    ASSERT_GE(root->GetChildCount(), 2);
    QJXMLElement* p = root->GetChild(1);
    QJXMLElement* holder = c.cdata ? p->GetChild(0) : p;
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->text, nullptr);
    EXPECT_EQ(std::string(holder->text, static_cast<std::size_t>(holder->textLen)), c.text);
    // A short text may also lie on the page taken after its element's.
    bool beside = qjxml::HasInlineText(*holder);
    if (!beside) {
        const qjxml::block_layout::Page* textPage = PageOf(holder->text);
        beside = textPage == PageOf(holder) || textPage == PageOf(holder->tag) ||
                 (!c.cdata && textPage == PageOf(root->GetChild(2)));
    }
    EXPECT_EQ(!beside, c.apart);
    // The elements after a long text lie on the page of those before it.
    if (!c.cdata) {
        EXPECT_EQ(PageOf(root->GetChild(2)), PageOf(root->GetChild(0)));
    }
    DeleteQJXMLElement(root);
}

INSTANTIATE_TEST_SUITE_P(Parse, PlacedTextTest, testing::ValuesIn(kPlacedTexts));

TEST_P(PlacedTextTest, EveryRefusedRequestLeavesASoundTreeAndNoBlock) {
    const std::string xml = PageOfTextDocument(GetParam().content);
    qjxml::test::ParseRefusingEachRequest(xml.c_str(), 100, [&](QJXMLElement& root, int, bool completed) {
        if (completed) {
            EXPECT_GE(root.GetChildCount(), 2);
        }
        for (int i = 0; i < root.GetChildCount(); ++i) EXPECT_NE(root.GetChild(i), nullptr);
    });
}

// Long texts on their pages take edits as any other: each edit below, then
// the tree's teardown, leaves no block and no page behind (under the
// address sanitizer, nothing is read once it has gone). Without an edit the
// teardown hands the pages back whole.
struct LongTextEdit {
    const char* title;
    void (*edit)(QJXMLElement& root);
    const char* firstText;  // of p afterwards; null when p is gone
};

void PrintTo(const LongTextEdit& e, std::ostream* os) { *os << e.title; }

const LongTextEdit kLongTextEdits[] = {
    {"none", [](QJXMLElement&) {}, nullptr},
    {"SetText", [](QJXMLElement& root) { root.GetChild(1)->SetText("short"); }, "short"},
    {"Parse of more text",
     [](QJXMLElement& root) {
         const std::string more = "more" + Xs(400) + "<x/>";
         int position = 0;
         root.GetChild(1)->Parse(more.c_str(), &position, -1);
     },
     nullptr},
    {"RemoveChild", [](QJXMLElement& root) { root.RemoveChild(1); }, nullptr},
    {"copy",
     [](QJXMLElement& root) {
         QJXMLElement* copy = CreateQJXMLElement(&root);
         ASSERT_NE(copy, nullptr);
         EXPECT_EQ(qjxml::test::TreeText(*copy), qjxml::test::TreeText(root));
         DeleteQJXMLElement(copy);
     },
     nullptr},
};

class LongTextEditTest : public testing::TestWithParam<LongTextEdit> {};

TEST_P(LongTextEditTest, LeavesNoBlockAndNoPage) {
    const long live = qjxml::test::LiveBlocks();
    const long heap = qjxml::test::HeapBlocks();
    const std::string text = Xs(kLongText + 50);
    const std::string xml = PageOfTextDocument("<p>" + text + "</p><q>" + Decoded(700) + "</q>");
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    ASSERT_EQ(root->Parse(xml.c_str(), &position, -1), 1);
    GetParam().edit(*root);
    if (GetParam().firstText) {
        EXPECT_STREQ(root->GetChild(1)->text, GetParam().firstText);
    }
    DeleteQJXMLElement(root);
    EXPECT_EQ(qjxml::test::LiveBlocks(), live);
    EXPECT_EQ(qjxml::test::HeapBlocks(), heap);
}

INSTANTIATE_TEST_SUITE_P(Edits, LongTextEditTest, testing::ValuesIn(kLongTextEdits));

}  // namespace
