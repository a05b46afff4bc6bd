// Attributes, tags and elements made with their texts in their own block
// (by a parse, a copy or SetAttribute): every edit of such a text leaves the
// others readable, and destroying the object releases exactly what it holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chain_view.h"
#include "heap_checks.h"
#include "model/element.h"
#include "qjxmlpsr.h"
#include "support/host_objects.h"

namespace {

using qjxml::test::FailsAt;
using qjxml::test::LiveBlocks;
using qjxml::test::SameText;
using qjxml::test::Show;
using qjxml::test::Written;

// Each case makes an object whose texts share its block, runs edits on it, then compares the texts
// or the written markup with what is expected. The first half works on single attributes and tags
// through ExpectPair; the second half parses whole documents and compares Written output. Most of
// the parameterised tests then copy the edited tree and check the copy as well. Objects are
// deleted before a test ends, because the base fixture compares the number of live blocks in
// TearDown, and so a text that an edit dropped without releasing fails the test.
class InlineTextTest : public qjxml::test::HeapCheckedTest {};

// A tag whose one attribute name='value' holds both texts in its block.
QJXMLTag* TagWithPair() {
    // The tag has no name, only the attribute. The caller releases it, either with DeleteQJXMLTag
    // or by giving it to an element that is deleted later.
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetAttribute("name", "value");
    return tag;
}

using Edit = std::function<void(QJXMLAttribute&)>;

// The edits run in order on one attribute. In EditTest, name and value are the state after the
// last edit; in EditFailureTest the last edit fails, so they are the state just before it. A null
// name or value means that text is absent, which differs from an empty one.
struct EditCase {
    const char* title;
    // EditFailureTest calls back() on this list, so a case there needs at least one edit.
    std::vector<Edit> edits;
    const char* name;
    const char* value;
};

// GoogleTest finds this function by argument-dependent lookup and prints the title for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.title; }

class EditTest : public InlineTextTest, public testing::WithParamInterface<EditCase> {};

// Checks the stored lengths as well as the texts, since an edit could update one and leave the
// other stale: for "n2" nameLen must be 2, and for an absent text it must be 0.
void ExpectPair(const QJXMLAttribute* attribute, const char* name, const char* value) {
    EXPECT_PRED2(SameText, attribute->GetName(), name) << Show(attribute->GetName());
    EXPECT_PRED2(SameText, attribute->GetValue(), value) << Show(attribute->GetValue());
    // Null is tested first because building a std::string from a null pointer is undefined
    // behaviour.
    EXPECT_EQ(attribute->nameLen, name ? static_cast<int>(std::string(name).size()) : 0);
    EXPECT_EQ(attribute->valueLen, value ? static_cast<int>(std::string(value).size()) : 0);
}

TEST_P(EditTest, KeepsEveryTextReadableAndReleasesWhatItHolds) {
    QJXMLTag* tag = TagWithPair();
    // None of the edits takes the attribute out of the chain, so tag->attributes is the same
    // object before and after the loop.
    for (const Edit& edit : GetParam().edits) edit(*tag->attributes);
    ExpectPair(tag->attributes, GetParam().name, GetParam().value);
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    // From here the tag belongs to the element, and deleting the element releases it; a separate
    // DeleteQJXMLTag would release it twice.
    element->tag = tag;
    QJXMLElement* copy = CreateQJXMLElement(element);
    // An ASSERT rather than an EXPECT, because the following lines dereference the copy.
    ASSERT_NE(copy, nullptr);
    // The copy is made from the edited state, so it must carry over replaced texts, absent texts
    // and lengths, wherever the source now keeps them.
    ExpectPair(copy->tag->attributes, GetParam().name, GetParam().value);
    DeleteQJXMLElement(copy);
    DeleteQJXMLElement(element);
}

// A parsed child's first attribute lies in the child's own block, behind
// its tag; the child's later attributes have blocks of their own.
TEST_P(EditTest, KeepsAParsedChildsAttributesReadable) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    // Both attributes have the same name and value, so one list of edits and one expected pair fit
    // the attribute inside the child's block and the one outside it.
    ASSERT_EQ(root->Parse("<r><c name='value' name='value'/></r>", &position, -1), 1);
    QJXMLTag* tag = root->GetChild(0)->tag;
    for (QJXMLAttribute* attribute : {tag->attributes, tag->attributes->next}) {
        for (const Edit& edit : GetParam().edits) edit(*attribute);
        // Checked straight after its own edits. Damage that editing the second attribute did to
        // the first would show only later, in the check of the copy.
        ExpectPair(attribute, GetParam().name, GetParam().value);
    }
    QJXMLElement* copy = CreateQJXMLElement(root);
    ASSERT_NE(copy, nullptr);
    // Rechecks both attributes after all edits are done, by way of the copy, whose own first and
    // second attribute must read the same.
    QJXMLTag* copied = copy->GetChild(0)->tag;
    for (QJXMLAttribute* attribute : {copied->attributes, copied->attributes->next})
        ExpectPair(attribute, GetParam().name, GetParam().value);
    DeleteQJXMLElement(copy);
    DeleteQJXMLElement(root);
}

// The lambda keeps the pointer, not the characters, so the text must outlive the case. String
// literals and null, which the cases pass, do.
Edit Name(const char* name) {
    return [name](QJXMLAttribute& a) { a.SetName(name); };
}
Edit Value(const char* value) {
    return [value](QJXMLAttribute& a) { a.SetValue(value); };
}
// Set looks at the name first. On name='value', Pair("NAME", "x") matches without regard to case
// and changes only the value, giving name='x'; on an attribute whose name was removed, Pair("z",
// "w") stores both texts.
Edit Pair(const char* name, const char* value) {
    return [name, value](QJXMLAttribute& a) { a.Set(name, value); };
}
// The new text points into the one being replaced: "name" + 1 is "ame". SetName has to copy the
// bytes before it overwrites or releases the old name.
const Edit kNameFromItsOwnBytes = [](QJXMLAttribute& a) { a.SetName(a.GetName() + 1); };
// The same for the value: "value" + 2 is "lue".
const Edit kValueFromItsOwnBytes = [](QJXMLAttribute& a) { a.SetValue(a.GetValue() + 2); };
// A host may write into the name it reads; a NUL there must not lose the
// value behind it once the name is replaced.
const Edit kNulWrittenIntoTheName = [](QJXMLAttribute& a) { a.name[2] = '\0'; };

// The 14 cases run through both EditTest bodies. Pairs in both orders matter because the second
// edit meets a block that one text has already left. "name replaced twice" drops a name that was
// itself a replacement, and the heap check fails if it stays behind. With a NUL at index 2 the
// name reads as "na", yet "value" must still be found after the name is replaced.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditTest,
    testing::Values(EditCase{"name replaced", {Name("n2")}, "n2", "value"},
                    EditCase{"value replaced", {Value("v2")}, "name", "v2"},
                    EditCase{"name removed", {Name(nullptr)}, nullptr, "value"},
                    EditCase{"value removed", {Value(nullptr)}, "name", nullptr},
                    EditCase{"name then value", {Name("n2"), Value("v2")}, "n2", "v2"},
                    EditCase{"value then name", {Value("v2"), Name("n2")}, "n2", "v2"},
                    EditCase{"both removed", {Name(nullptr), Value(nullptr)}, nullptr, nullptr},
                    EditCase{"name replaced twice", {Name("longer name"), Name("n")}, "n", "value"},
                    EditCase{"name from its own bytes", {kNameFromItsOwnBytes}, "ame", "value"},
                    EditCase{"value from its own bytes", {kValueFromItsOwnBytes}, "name", "lue"},
                    EditCase{"value set by its name", {Pair("NAME", "x")}, "name", "x"},
                    EditCase{"pair on the nameless", {Name(nullptr), Pair("z", "w")}, "z", "w"},
                    EditCase{"NUL in the name, name replaced", {kNulWrittenIntoTheName, Name("n2")}, "n2", "value"},
                    EditCase{"NUL in the name, name removed", {kNulWrittenIntoTheName, Name(nullptr), Value("v")},
                             nullptr, "v"}));

// A fixture of its own, since its cases expect the state before the last edit and cannot share the
// list of EditTest.
class EditFailureTest : public InlineTextTest, public testing::WithParamInterface<EditCase> {};

// The last edit fails for want of its first block: the attribute stays as
// the edits before it left it.
TEST_P(EditFailureTest, ChangesNothingWithoutMemory) {
    QJXMLTag* tag = TagWithPair();
    const std::vector<Edit>& edits = GetParam().edits;
    // Runs all edits but the last. With {Name("n2"), Value("v2")} only index 0 runs here. Writing
    // i + 1 on the left keeps the unsigned size from wrapping round.
    for (std::size_t i = 0; i + 1 < edits.size(); ++i) edits[i](*tag->attributes);
    // A true result also shows that the edit asked for memory at all; an edit that needed no block
    // would make FailsAt return false and fail the test.
    EXPECT_TRUE(FailsAt(1, [&] { edits.back()(*tag->attributes); }));
    ExpectPair(tag->attributes, GetParam().name, GetParam().value);
    // This tag was never given to an element, so it is deleted directly.
    DeleteQJXMLTag(tag);
}

// In "value after the name" the rename succeeds and the value then fails, so n2 stays with the old
// "value". The reversed case leaves the old name beside v2.
INSTANTIATE_TEST_SUITE_P(Edits, EditFailureTest,
                         testing::Values(EditCase{"name", {Name("n2")}, "name", "value"},
                                         EditCase{"value", {Value("v2")}, "name", "value"},
                                         EditCase{"value by its name", {Pair("name", "x")}, "name", "value"},
                                         EditCase{"value after the name", {Name("n2"), Value("v2")}, "n2", "value"},
                                         EditCase{"name after the value", {Value("v2"), Name("n2")}, "name", "v2"}));

// The tag's name is stored behind the tag by a parse and by a copy; the tag
// of a child that a parse made lies in the child's block, with its name.
TEST_F(InlineTextTest, TagNameOfAParseOrCopyMayBeReplacedOrRemoved) {
    QJXMLElement* element = CreateQJXMLElement(nullptr);
    int position = 0;
    // Root and child share the name "name", so the same expectations fit the four tags of the loop
    // below.
    ASSERT_EQ(element->Parse("<name a='1'><name b='2'/></name>", &position, -1), 1);
    // The copy is taken before any edit, so its tags still have the names that the copy itself
    // stored.
    QJXMLElement* copy = CreateQJXMLElement(element);
    for (QJXMLElement* holder : {element, element->GetChild(0), copy, copy->GetChild(0)}) {
        QJXMLTag* tag = holder->tag;
        EXPECT_STREQ(tag->GetName(), "name");
        // A rename that gets no memory must leave the old name in place, which the next line
        // reads.
        EXPECT_TRUE(FailsAt(1, [&] { tag->SetName("other"); }));
        EXPECT_STREQ(tag->GetName(), "name");
        // The source lies inside the name being replaced, so "name" must become "ame", with
        // nameLen 3, without reading released bytes.
        tag->SetName(tag->GetName() + 1);
        EXPECT_STREQ(tag->GetName(), "ame");
        EXPECT_EQ(tag->nameLen, 3);
        // Null removes the name: GetName gives null and nameLen goes back to 0, while the tag
        // stays usable for the next owner operation, its deletion with the tree.
        tag->SetName(nullptr);
        EXPECT_EQ(tag->GetName(), nullptr);
        EXPECT_EQ(tag->nameLen, 0);
    }
    DeleteQJXMLElement(copy);
    DeleteQJXMLElement(element);
}

// Emptied without being released, a tag or attribute keeps its block and
// may be given texts again.
TEST_F(InlineTextTest, EmptiedObjectsTakeNewTexts) {
    QJXMLTag* tag = TagWithPair();
    tag->SetName("t");
    // Clears the name and the attribute chain but keeps the tag's own block, so the pointer stays
    // valid and DeleteQJXMLTag is still needed at the end. Pointers to its old attributes are dead
    // after this.
    tag->Destroy(0);
    EXPECT_EQ(tag->GetName(), nullptr);
    EXPECT_EQ(tag->attributes, nullptr);
    tag->SetName("again");
    tag->SetAttribute("b", "2");
    EXPECT_STREQ(tag->GetName(), "again");
    EXPECT_STREQ(tag->GetAttributeValue("b"), "2");
    // Fetched only now, because the attribute that TagWithPair made went with the emptied chain.
    QJXMLAttribute* attribute = tag->attributes;
    // The emptied attribute stays linked in the tag, so it can take a new pair and is released
    // along with the tag.
    attribute->Destroy(0);
    ExpectPair(attribute, nullptr, nullptr);
    attribute->Set("c", "3");
    ExpectPair(attribute, "c", "3");
    DeleteQJXMLTag(tag);
}

// A child's tag, which has no block of its own, empties in place as well;
// given new texts and attributes, it is written and goes with its tree.
TEST_F(InlineTextTest, AnEmptiedChildTagTakesNewTexts) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    ASSERT_EQ(root->Parse("<r><c a='1' b='2'>x</c></r>", &position, -1), 1);
    QJXMLTag* tag = root->GetChild(0)->tag;
    // Destroy returns the address of the tag itself, here a tag inside the child's block that must
    // not be freed separately.
    EXPECT_EQ(tag->Destroy(0), tag);
    EXPECT_EQ(tag->GetName(), nullptr);
    EXPECT_EQ(tag->attributes, nullptr);
    tag->SetName("again");
    tag->SetAttribute("b", "3");
    // The buffer is one character longer than GetLength reports, and the resize then cuts it to
    // the count that ToString returns.
    std::string written(static_cast<std::size_t>(root->GetLength()) + 1, '\0');
    written.resize(static_cast<std::size_t>(root->ToString(&written[0])));
    // The old a and b='2' must be gone, while the child's text x, which belongs to the element and
    // not to the tag, must survive.
    EXPECT_EQ(written, "<r><again b='3'>x</again></r>");
    DeleteQJXMLElement(root);
}

// The first text of a parsed child lies in the child's own block. The
// document is parsed short, into plain pages, and long, with a chain: the
// root's long attribute makes it fill whole pages.
struct ElementTextCase {
    const char* title;
    std::function<void(QJXMLElement& root)> edit;
    const char* written;  // the root's content as written after the edit
};

// GoogleTest prints a tuple parameter member by member, so this supplies the title part of each
// combined case.
void PrintTo(const ElementTextCase& c, std::ostream* os) { *os << c.title; }

// The bool selects the long document, whose root has the padded attribute.
class ElementTextTest : public InlineTextTest,
                        public testing::WithParamInterface<std::tuple<ElementTextCase, bool>> {};

// The first child has plain text. The second one's text decodes to <g/>, which can itself be
// parsed as markup. The third has text on both sides of a child and is written back as xy<g/>,
// since an element keeps one joined text ahead of its children.
const char kContent[] = "<c a='1'>text</c><d>&lt;g/&gt;</d><h>x<g/>y</h>";

std::string Document(bool chained) {
    std::string root = chained ? "<r pad='" + std::string(1000, 'p') + "'>" : "<r>";
    return root + kContent + "</r>";
}

TEST_P(ElementTextTest, KeepsTheTreeReadableAndReleasesWhatItHolds) {
    const ElementTextCase& c = std::get<0>(GetParam());
    bool chained = std::get<1>(GetParam());
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    std::string document = Document(chained);
    ASSERT_EQ(root->Parse(document.c_str(), &position, -1), 1);
    // Guards the premise of the test: if these two texts were not stored inline, the edits would
    // pass without touching the storage they are meant for.
    ASSERT_TRUE(qjxml::HasInlineText(*root->GetChild(0)));
    ASSERT_TRUE(qjxml::HasInlineText(*root->GetChild(1)));
    c.edit(*root);
    std::string written = Written(*root);
    // Cuts off the root's start tag, so one expected string serves both document lengths. The
    // first '>' ends that tag, as the padding contains none: for "<r>" it is at index 2 and the
    // content starts at 3.
    EXPECT_EQ(written.substr(written.find('>') + 1), std::string(c.written) + "</r>");
    QJXMLElement* copy = CreateQJXMLElement(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Written(*copy), written);
    DeleteQJXMLElement(copy);
    DeleteQJXMLElement(root);
}

void SetTextOf(QJXMLElement& element, const char* text) { element.SetText(text); }

// An element that already has a tag takes the parsed markup as further content: parsing
// "<c>more</c>" into the first child gives text<c>more</c>. The result shows in the written form,
// which the test compares.
void ParseInto(QJXMLElement& element, const char* text) {
    int position = 0;
    element.Parse(text, &position, -1);
}

// The host elements made in the last case report their teardown here. It sits at namespace scope
// because the trees are deleted after the edit lambda has returned. No test in this suite reads
// it.
qjxml::test::DestroyLog hostLog;

// Each case runs on the short and the long document. "text from its own bytes" passes "text" + 2,
// so "xt" must result. "parse of its own text into it" reads <g/> from the very element that gains
// the child g, so the source must stay intact while the element changes.
INSTANTIATE_TEST_SUITE_P(
    Edits, ElementTextTest,
    testing::Combine(
        testing::Values(
            ElementTextCase{"nothing", [](QJXMLElement&) {}, "<c a='1'>text</c><d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"shorter text", [](QJXMLElement& r) { SetTextOf(*r.GetChild(0), "t"); },
                            "<c a='1'>t</c><d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"longer text",
                            [](QJXMLElement& r) { SetTextOf(*r.GetChild(0), "a text longer than the first"); },
                            "<c a='1'>a text longer than the first</c><d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"text removed", [](QJXMLElement& r) { SetTextOf(*r.GetChild(0), nullptr); },
                            "<c a='1'></c><d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"text from its own bytes",
                            [](QJXMLElement& r) { SetTextOf(*r.GetChild(0), r.GetChild(0)->text + 2); },
                            "<c a='1'>xt</c><d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"text replaced twice",
                            [](QJXMLElement& r) {
                                SetTextOf(*r.GetChild(0), "longer text");
                                // Replaces a text that was itself a replacement; "longer text"
                                // must not stay allocated.
                                SetTextOf(*r.GetChild(0), "s");
                            },
                            "<c a='1'>s</c><d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"parse of its own text into it",
                            [](QJXMLElement& r) { ParseInto(*r.GetChild(1), r.GetChild(1)->text); },
                            "<c a='1'>text</c><d>&lt;g/&gt;<g/></d><h>xy<g/></h>"},
            ElementTextCase{"parse of more text into it", [](QJXMLElement& r) { ParseInto(*r.GetChild(0), "<c>more</c>"); },
                            "<c a='1'>text<c>more</c></c><d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"appended copy", [](QJXMLElement& r) { r.AppendChild(r.GetChild(0)); },
                            "<c a='1'>text</c><d>&lt;g/&gt;</d><h>xy<g/></h><c a='1'>text</c>"},
            ElementTextCase{"inserted copy", [](QJXMLElement& r) { r.InsertChild(0, r.GetChild(1)); },
                            "<d>&lt;g/&gt;</d><c a='1'>text</c><d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"removal before it", [](QJXMLElement& r) { r.RemoveChild(0); },
                            "<d>&lt;g/&gt;</d><h>xy<g/></h>"},
            ElementTextCase{"removal of it", [](QJXMLElement& r) { r.RemoveChild(1); },
                            "<c a='1'>text</c><h>xy<g/></h>"},
            ElementTextCase{"edited, then a removal before it",
                            [](QJXMLElement& r) {
                                SetTextOf(*r.GetChild(1), "new");
                                // Removing child 0 moves the later siblings up by copying them, so
                                // the edited text "new" has to survive that copy. Pointers to
                                // those siblings taken earlier are no longer valid.
                                r.RemoveChild(0);
                            },
                            "<d>new</d><h>xy<g/></h>"},
            ElementTextCase{"a host's element adopted beside it",
                            [](QJXMLElement& r) {
                                r.AddChild(new qjxml::test::HostElement("host", "z", hostLog));
                                // Puts a host's element under a parsed child too, so that the
                                // child holding inline text gains its first child of another
                                // class. Both host elements now belong to the tree.
                                r.GetChild(0)->AddChild(new qjxml::test::HostElement("inner", "", hostLog));
                            },
                            "<c a='1'>text<inner></inner></c><d>&lt;g/&gt;</d><h>xy<g/></h><host>z</host>"}),
        testing::Bool()));

// A parsed child's block holds its tag, then its first attribute with that
// attribute's texts when the attribute is plain and short, then the tag's
// name and the child's first text. Each edit of one of them leaves the
// others readable, in the three ways a first attribute is stored: in the
// block, or in a block of its own for a value with a reference or one too
// long for the block. The document is parsed short, into plain pages, and
// long, with a chain, which each edit must mark.
struct ChildEditCase {
    const char* title;
    std::function<void(QJXMLElement& child)> edit;
    const char* written;  // the child after the edit, '$' standing for the first value
};

void PrintTo(const ChildEditCase& c, std::ostream* os) { *os << c.title; }

// The markup is the escaped form as it stands in the document. The same string serves as input and
// as expected output, so it must be in the form the writer produces, as &lt; is.
struct FirstValue {
    const char* title;
    std::string markup;
};

void PrintTo(const FirstValue& v, std::ostream* os) { *os << v.title; }

class ChildEditTest : public InlineTextTest,
                      public testing::WithParamInterface<std::tuple<ChildEditCase, FirstValue, bool>> {};

// Replaces each '$' with the value: "<c a='$'>text</c>" and "&lt;" give "<c a='&lt;'>text</c>". A
// pattern without '$' comes back unchanged, which suits edits that drop the first value.
std::string WithValue(std::string pattern, const std::string& value) {
    // The search starts again from the beginning after each replacement, so a value that itself
    // contained '$' would loop forever.
    for (std::size_t at; (at = pattern.find('$')) != std::string::npos;) pattern.replace(at, 1, value);
    return pattern;
}

TEST_P(ChildEditTest, KeepsTheChildReadableAndReleasesWhatItHolds) {
    const ChildEditCase& c = std::get<0>(GetParam());
    const std::string& value = std::get<1>(GetParam()).markup;
    bool chained = std::get<2>(GetParam());
    std::string root = chained ? "<r pad='" + std::string(1000, 'p') + "'>" : "<r>";
    std::string document = root + WithValue("<c a='$'>text</c>", value) + "</r>";
    QJXMLElement* parsed = CreateQJXMLElement(nullptr);
    int position = 0;
    ASSERT_EQ(parsed->Parse(document.c_str(), &position, -1), 1);
    // The edits receive only this child and do not add or remove children of the root, so the
    // reference stays valid through the test.
    QJXMLElement& child = *parsed->GetChild(0);
    c.edit(child);
    // Only the child is written here, so the padding of the long root does not enter the expected
    // text.
    EXPECT_EQ(Written(child), WithValue(c.written, value));
    QJXMLElement* copy = CreateQJXMLElement(parsed);
    ASSERT_NE(copy, nullptr);
    // Compares the whole documents, including the root's attributes, and so also shows that the
    // copy sees the edit below it.
    EXPECT_EQ(Written(*copy), Written(*parsed));
    DeleteQJXMLElement(copy);
    DeleteQJXMLElement(parsed);
}

// Parsing into a tag that is already filled replaces its name and adds to its attributes: <c
// a='1'> read again with "<p z='1'>" becomes <p a='1' z='1'>.
void ParseTagInto(QJXMLTag& tag, const std::string& text) {
    int position = 0;
    EXPECT_EQ(tag.Parse(text.c_str(), &position, static_cast<int>(text.size())), 1);
}

// The 16 edits, three first values and two document lengths make 96 tests. Expected strings with
// '$' are those where the first value must survive the edit.
INSTANTIATE_TEST_SUITE_P(
    Edits, ChildEditTest,
    testing::Combine(
        testing::Values(
            ChildEditCase{"nothing", [](QJXMLElement&) {}, "<c a='$'>text</c>"},
            ChildEditCase{"tag renamed", [](QJXMLElement& c) { c.tag->SetName("renamed"); },
                          "<renamed a='$'>text</renamed>"},
            ChildEditCase{"tag name set from itself", [](QJXMLElement& c) { c.tag->SetName(c.tag->GetName()); },
                          "<c a='$'>text</c>"},
            ChildEditCase{"tag name removed, then set",
                          [](QJXMLElement& c) {
                              c.tag->SetName(nullptr);
                              c.tag->SetName("n");
                          },
                          "<n a='$'>text</n>"},
            ChildEditCase{"tag read again", [](QJXMLElement& c) { ParseTagInto(*c.tag, "<p z='1'>"); },
                          "<p a='$' z='1'>text</p>"},
            ChildEditCase{"tag emptied, then given new texts",
                          [](QJXMLElement& c) {
                              // Emptying the tag drops its name and attributes, but the child's
                              // text lies in the same block and must still be written afterwards.
                              c.tag->Destroy(0);
                              c.tag->SetName("t");
                              c.tag->SetAttribute("a", "x");
                          },
                          "<t a='x'>text</t>"},
            ChildEditCase{"first attribute removed", [](QJXMLElement& c) { c.tag->RemoveAttribute("a"); },
                          "<c>text</c>"},
            ChildEditCase{"first attribute removed, then tag renamed",
                          [](QJXMLElement& c) {
                              // This case and the next do the same two edits in opposite orders,
                              // since the second edit finds the block in a different state each
                              // time; both must write the same child.
                              c.tag->RemoveAttribute("a");
                              c.tag->SetName("renamed");
                          },
                          "<renamed>text</renamed>"},
            ChildEditCase{"tag renamed, then first attribute removed",
                          [](QJXMLElement& c) {
                              c.tag->SetName("renamed");
                              c.tag->RemoveAttribute("a");
                          },
                          "<renamed>text</renamed>"},
            ChildEditCase{"attribute added, then the first removed",
                          [](QJXMLElement& c) {
                              c.tag->SetAttribute("z", "9");
                              // With a gone, z becomes the first attribute, though it was never
                              // part of the child's block.
                              c.tag->RemoveAttribute("a");
                          },
                          "<c z='9'>text</c>"},
            ChildEditCase{"every attribute removed", [](QJXMLElement& c) { c.tag->RemoveAttribute(nullptr); },
                          "<c>text</c>"},
            ChildEditCase{"first attribute renamed and given a value",
                          [](QJXMLElement& c) {
                              c.tag->attributes->SetName("n");
                              c.tag->attributes->SetValue("v");
                          },
                          "<c n='v'>text</c>"},
            ChildEditCase{"first attribute emptied, then given a pair",
                          [](QJXMLElement& c) {
                              c.tag->attributes->Destroy(0);
                              // The emptied attribute has no name to match, so Set stores both
                              // texts, whatever form the first value had.
                              c.tag->attributes->Set("n", "v");
                          },
                          "<c n='v'>text</c>"},
            ChildEditCase{"attribute added", [](QJXMLElement& c) { c.tag->SetAttribute("z", "9"); },
                          "<c a='$' z='9'>text</c>"},
            ChildEditCase{"text replaced", [](QJXMLElement& c) { c.SetText("a text longer than the first"); },
                          "<c a='$'>a text longer than the first</c>"},
            ChildEditCase{"text removed, then a child parsed in",
                          [](QJXMLElement& c) {
                              // The text goes first, so the parsed g is the child's only content;
                              // otherwise "text" would be written ahead of it.
                              c.SetText(nullptr);
                              ParseInto(c, "<g>x</g>");
                          },
                          "<c a='$'><g>x</g></c>"}),
        testing::Values(FirstValue{"plain", "1"}, FirstValue{"with a reference", "&lt;"},
                        FirstValue{"too long for the block", std::string(300, 'v')}),
        testing::Bool()));

}  // namespace
