/*
 * Pins the exact bytes that a tree writes and how they relate to its measured length. A table
 * builds small trees by hand or by parsing, and a fresh tree for each test goes through ToString,
 * Write, a count of allocations or an exact measure of its start tags. Buffers are sized from the
 * expected length and filled with a guard byte, so that a stray write shows. Attribute chains are
 * also tested on their own, up to a million links.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "qjxmlpsr.h"
#include "support/test_memory.h"
#include "tree_builder.h"

namespace {

using namespace outputtest;
using qjxml::test::AllocationRequests;

constexpr char kGuard = '\x5a';

struct WriteCase {
    const char* label;
    QJXMLElement* (*build)();
    std::string bytes;
    // Can exceed the size of bytes: 3 more are counted for each element that writes no end tag,
    // whatever its name. In the last row four elements write none, so 8 bytes measure 8 + 4 * 3 =
    // 20.
    int length;  // what GetLength gives
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.label; }

// selfClosing 0 writes an end tag, 1 closes the start tag with a slash, and 2 or -1 leave it open
// with no end tag. Text and children follow the start tag in each case, so a child of a
// self-closing p is written behind it like a sibling.
const WriteCase kWriteCases[] = {
    {"attribute and text", [] { return WithAttribute(Tagged("a", 0, "hi"), "x", "1"); }, "<a x='1'>hi</a>", 15},
    {"self-closing", [] { return Tagged("b", 1); }, "<b/>", 7},
    {"self-closing, parsed", [] { return ParsedFrom("<b/>"); }, "<b/>", 7},
    {"text without a tag", [] { return Untagged("x<y"); }, "x&lt;y", 9},
    {"nothing at all", [] { return Untagged(); }, "", 3},
    {"children", [] { return Adopt(Tagged("r"), {Tagged("b", 1), Tagged("c", 0, "t")}); },
     "<r><b/><c>t</c></r>", 22},
    {"text ahead of children", [] { return Adopt(Tagged("a", 0, "xy"), {Tagged("b", 1)}); }, "<a>xy<b/></a>", 16},
    {"apostrophe in a value", [] { return WithAttribute(Tagged("a"), "v", "a'b"); }, "<a v='a&apos;b'></a>", 20},
    {"double quotes in a value and a text",
     [] { return WithAttribute(Tagged("a", 0, "\"q\""), "v", "say \"hi\""); },
     "<a v='say &quot;hi&quot;'>&quot;q&quot;</a>", 43},
    {"markup characters in a text", [] { return Tagged("a", 0, "1 < 2 && 3 > 2"); },
     "<a>1 &lt; 2 &amp;&amp; 3 &gt; 2</a>", 35},
    {"names are not escaped", [] { return WithAttribute(Tagged("a&b"), "c&d", "<"); }, "<a&b c&d='&lt;'></a&b>", 22},
    {"attribute with neither name nor value", [] { return WithAttribute(Tagged("a"), nullptr, nullptr); },
     "<a =''></a>", 11},
    {"attribute with a name and no value", [] { return WithAttribute(Tagged("a"), "k", nullptr); }, "<a k=''></a>", 12},
    {"attributes in chain order",
     [] { return WithAttribute(WithAttribute(WithAttribute(Tagged("a"), "z", "1"), "y", "2"), "x", "3"); },
     "<a z='1' y='2' x='3'></a>", 25},
    {"self-closing with a child", [] { return Adopt(Tagged("p", 1), {Tagged("q")}); }, "<p/><q></q>", 14},
    {"self-closing with a child, parsed", [] { return Adopt(ParsedFrom("<p/>"), {ParsedFrom("<q></q>")}); },
     "<p/><q></q>", 14},
    {"self-closing with text and children", [] { return Adopt(Tagged("p", 1, "t"), {Tagged("q", 1)}); },
     "<p/>t<q/>", 15},
    {"selfClosing 2", [] { return Adopt(Tagged("s", 2, "t"), {Tagged("u")}); }, "<s>t<u></u>", 14},
    {"selfClosing -1", [] { return Tagged("s", -1); }, "<s>", 6},
    {"tag without a name", [] { return Tagged(nullptr); }, "<></>", 5},
    {"self-closing tag without a name, with an attribute", [] { return WithAttribute(Tagged(nullptr, 1), "x", "1"); },
     "< x='1'/>", 12},
    {"name removed", [] {
         QJXMLElement* element = Tagged("a");
         element->tag->SetName(nullptr);
         return element;
     },
     "<></>", 5},
    {"empty text", [] { return Tagged("a", 0, ""); }, "<a></a>", 7},
    {"names of every copy size",
     [] {
         return Adopt(WithAttribute(Tagged("ab"), "xy", "v"),
                      {Tagged("abc", 1), Tagged("abcd"), Tagged("abcdefg", 1), Tagged("abcdefgh"),
                       Tagged("abcdefghijklmnop", 1), Tagged("abcdefghijklmnopq")});
     },
     "<ab xy='v'><abc/><abcd></abcd><abcdefg/><abcdefgh></abcdefgh><abcdefghijklmnop/>"
     "<abcdefghijklmnopq></abcdefghijklmnopq></ab>",
     133},
    {"CDATA element", [] { return Tagged("CDATA", 1, "x<y &amp;"); }, "<CDATA/>x&lt;y &amp;amp;", 27},
    {"CDATA element, parsed", [] { return ParsedFrom("<a><![CDATA[x<y &amp;]]></a>"); },
     "<a><CDATA/>x&lt;y &amp;amp;</a>", 34},
    {"copy of elements without tags",
     [] {
         // source is deleted on return, so the copy must not depend on it. Unlike the originals,
         // the copies have tags, though nameless ones, and so write start and end tags.
         Tree source(Adopt(Untagged(), {Untagged("t")}));
         return CreateQJXMLElement(source.get());
     },
     "<><>t</></>", 11},
    {"no end tags anywhere", [] { return Adopt(Untagged(), {Tagged("b", 1), Adopt(Tagged("c", 2), {Untagged("z")})}); },
     "<b/><c>z", 20},
};

class Serializer : public testing::TestWithParam<WriteCase> {
protected:
    void SetUp() override { tree.reset(GetParam().build()); }
    Tree tree;
};

TEST_P(Serializer, ToStringWritesTheTextAndMeasuresIt) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(tree->GetLength(), c.length);
    // One byte beyond the measured length, for the NUL that ToString adds but leaves out of its
    // result.
    std::string buffer(c.length + 1, kGuard);
    ASSERT_EQ(tree->ToString(&buffer[0]), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(buffer.substr(0, c.bytes.size()), c.bytes);
    EXPECT_EQ(buffer[c.bytes.size()], '\0');
}

TEST_P(Serializer, WriteBehindOtherTextTouchesNothingElse) {
    const WriteCase& c = GetParam();
    const int start = 5;
    std::string buffer(start + c.length + 8, kGuard);
    int position = start;
    tree->Write(&buffer[0], &position);
    ASSERT_EQ(position, start + static_cast<int>(c.bytes.size()));
    // The guard bytes must survive on both sides: Write starts at position, moves it to the end of
    // the text and, unlike ToString, adds no NUL.
    std::string expected = std::string(start, kGuard) + c.bytes;
    expected.resize(buffer.size(), kGuard);
    EXPECT_EQ(buffer, expected);
}

TEST_P(Serializer, MeasuringAndWritingAllocateNothing) {
    std::string buffer(GetParam().length + 1, kGuard);
    long before = AllocationRequests();
    tree->GetLength();
    tree->ToString(&buffer[0]);
    EXPECT_EQ(AllocationRequests(), before);
}

// Every start tag and attribute chain in the tree measures exactly what it
// writes.
void ExpectExactStartTags(const QJXMLElement& element) {
    if (element.tag) {
        SCOPED_TRACE(element.tag->name ? element.tag->name : "(no name)");
        std::string buffer(element.tag->GetLength() + 1, kGuard);
        int position = 0;
        element.tag->Write(&buffer[0], &position);
        EXPECT_EQ(position, element.tag->GetLength());
        EXPECT_EQ(buffer[position], kGuard);
        // The tag's buffer is large enough for these writes, because an attribute writes itself
        // and those after it, which is at most the whole chain within the tag.
        for (const QJXMLAttribute* attribute = element.tag->attributes; attribute; attribute = attribute->next) {
            position = 0;
            attribute->Write(&buffer[0], &position);
            EXPECT_EQ(position, attribute->GetLength());
        }
    }
    for (int i = 0; i < element.childCount; ++i) ExpectExactStartTags(*element.children[i]);
}

TEST_P(Serializer, StartTagsAndAttributesMeasureExactly) { ExpectExactStartTags(*tree); }

INSTANTIATE_TEST_SUITE_P(Shapes, Serializer, testing::ValuesIn(kWriteCases));

// The first Set fills the new attribute itself and the others add links behind it: the chain
// measures 18 bytes, three times 6, with no empty attribute in front.
QJXMLAttribute* ChainAbc() {
    QJXMLAttribute* first = CreateQJXMLAttribute();
    first->Set("a", "1");
    first->Set("b", "2");
    first->Set("c", "3");
    return first;
}

TEST(AttributeWriter, WritesFromItselfToTheEndOfTheChain) {
    QJXMLAttribute* first = ChainAbc();
    const QJXMLAttribute* second = first->GetNext();
    char buffer[32];
    int position = 0;
    second->Write(buffer, &position);
    EXPECT_EQ(std::string(buffer, position), " b='2' c='3'");
    EXPECT_EQ(second->GetLength(), 12);
    EXPECT_EQ(first->GetLength(), 18);
    DeleteQJXMLAttribute(first);
}

// A start tag may carry a million attributes: neither pass may take one
// stack frame per attribute.
TEST(AttributeWriter, MillionAttributes) {
    const int count = 1000000;
    QJXMLAttribute* chain = nullptr;
    for (int i = 0; i < count; ++i) {
        QJXMLAttribute* front = CreateQJXMLAttribute();
        // The chain grows from the back: the new front has nothing after it, so the place to
        // append to is the attribute itself. The first round appends null.
        front->Append(chain);
        chain = front;
    }
    chain->SetName("n");
    chain->SetValue("&");
    Tree tree(Tagged("a", 1));
    tree->tag->AddAttribute(chain);
    // 1 for the name a and 3 for the brackets and slash, then 1 for n, 5 for the escaped & and 4
    // for a space, an equals sign and two quotes. Each nameless attribute costs those 4 alone,
    // which makes 4000010 in all.
    const int expected = 1 + 3 + (1 + 5 + 4) + (count - 1) * 4;
    EXPECT_EQ(tree->tag->GetLength(), expected);
    std::string buffer(expected + 1, kGuard);
    EXPECT_EQ(tree->ToString(&buffer[0]), expected);
    EXPECT_EQ(buffer.compare(0, 16, "<a n='&amp;' =''"), 0);
    // Compares the last nameless attribute, the slash and bracket, and the NUL. The explicit count
    // of 7 keeps that NUL in the comparison.
    EXPECT_EQ(buffer.compare(expected - 6, 7, " =''/>\0", 7), 0);
}

}  // namespace
