/*
 * Checks that a tree survives being written and parsed back. Each row of the table is parsed, its
 * tree goes through WriteParseWrite, and both written texts and the result of the parse between
 * them are compared with the row. Rows whose tree cannot come back the same must also be
 * recognised by ReadsBackDifferently. A separate test does the round trip for a thousand nested
 * elements and then lists them with Outline.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../../fuzz/roundtrip/round_trip.h"

namespace {

// A document that parses completely, and what writing it, parsing that text
// and writing again gives. The second write equals the first except for the
// start-tag shapes that the writer cannot put back as they were read; those
// are left out of the round trip.
struct Document {
    const char* label;
    const char* text;
    const char* written;  // the first write
    // What parsing the first write must give: 1 for a complete parse, 0 for a text that does not
    // complete.
    int reparsed = 1;
    // Only null marks an ordinary row, so an empty text here still counts as left out.
    const char* second = nullptr;  // the second write when the shape is left out
};

void PrintTo(const Document& d, std::ostream* os) { *os << d.label; }

// Text on both sides of a child is gathered into one run ahead of the children: x, b, y is written
// as xy, b. In the nested left-out row the second parse gives 1 and yet drops the child, so a
// result of 1 alone does not show that nothing was lost.
const Document kDocuments[] = {
    {"prolog, nested items and a tail",
     "<?xml version='1.0'?>\n<root a='1'>\n  <item>one &amp; two</item>\n  <item/>\n  tail\n</root>\ntrailing",
     "<root a='1'>\n  tail<item>one &amp; two</item><item/></root>"},
    {"text after a child comes first", "<a>x<b/>y</a>", "<a>xy<b/></a>"},
    {"white space inside the start tag", "< a  b = 'x' c='y' ></a>", "<a b='x' c='y'></a>"},
    {"attribute without a value of its own", "<a b c='1'></a>", "<a b='1'></a>"},
    {"byte that starts no attribute", "<a 1x='2' y='3'></a>", "<a x='2' y='3'></a>"},
    {"quotes", "<a b=\"it's\" c='say \"hi\"'>&quot;&apos;</a>",
     "<a b='it&apos;s' c='say &quot;hi&quot;'>&quot;&apos;</a>"},
    {"references", "<a>1 &lt; 2 &#x41; &bogus; &#65; &gt;</a>", "<a>1 &lt; 2 A &amp;bogus; &amp;#65; &gt;</a>"},
    {"white space around runs", "<a> x <b/> y </a>", "<a> x y<b/></a>"},
    {"comment ended by its first >", "<a><!-- 1 > 0 --></a>", "<a> 0 --&gt;</a>"},
    {"value found past the tag's end", "<a b><c d='e'/></a>", "<a b='e'/>"},
    {"only white space", "<a>\n</a>", "<a></a>"},
    {"nothing after the root is read", "<a/><b/>", "<a/>"},
    {"leading white space of a value", "<r><x:y _z='&#x9;v  '/></r>", "<r><x:y _z='\tv'/></r>"},
    {"names holding markup characters", "<a&b c&d='1'>t<x<y/></a&b>", "<a&b c&d='1'>t<x<y/></a&b>"},
    {"tag without a name", "<>t<b/></>", "<>t<b/></>"},
    {"same names nested", "<a><a>1</a><a/></a>", "<a><a>1</a><a/></a>"},
    {"left out: name beginning with ?", "< ?x>t</?x>", "<?x>t</?x>", 0, ""},
    {"left out: name beginning with !", "< !x></!x>", "<!x></!x>", 0, ""},
    {"left out: nested name beginning with ?", "<r>< ?p/></r>", "<r><?p/></r>", 1, "<r></r>"},
    {"left out: self-closing tag without a name", "< />", "</>", 0, ""},
    {"left out: tag without a name, with an attribute", "<= a='1'></>", "< a='1'></>", 0, "<a></a>"},
};

class RoundTrip : public testing::TestWithParam<Document> {};

TEST_P(RoundTrip, SecondWriteEqualsTheFirstUnlessLeftOut) {
    const Document& d = GetParam();
    roundtrip::Parsed parsed = roundtrip::Parse(d.text);
    ASSERT_EQ(parsed.result, 1);
    EXPECT_EQ(roundtrip::ReadsBackDifferently(*parsed.root), d.second != nullptr);
    roundtrip::RoundTrip trip = roundtrip::WriteParseWrite(*parsed.root);
    EXPECT_EQ(trip.first, d.written);
    EXPECT_EQ(trip.again.result, d.reparsed);
    EXPECT_EQ(trip.second, d.second ? d.second : d.written);
}

INSTANTIATE_TEST_SUITE_P(Documents, RoundTrip, testing::ValuesIn(kDocuments));

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(DeepDocument, RoundTripsAndLists) {
    const int depth = 1000;
    const std::string text = Repeat("<a>", depth) + Repeat("</a>", depth);
    roundtrip::Parsed parsed = roundtrip::Parse(text.c_str());
    ASSERT_EQ(parsed.result, 1);
    roundtrip::RoundTrip trip = roundtrip::WriteParseWrite(*parsed.root);
    EXPECT_EQ(trip.first, text);
    EXPECT_EQ(trip.second, text);
    // Filled with NULs so that the first one left marks the end of the listing. Eight bytes a
    // level leave room to spare: the deepest line, 1000a and a newline, takes six.
    std::string listing(8 * depth, '\0');
    parsed.root->Outline(&listing[0]);
    listing.resize(listing.find('\0'));
    const std::string last = std::to_string(depth) + "a\n";
    EXPECT_EQ(listing.compare(listing.size() - last.size(), last.size(), last), 0);
}

}  // namespace
