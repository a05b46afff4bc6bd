// The training run of a profile-guided build: does, through the exports and
// the classes' virtual operations, what hosts do most (parse the report's
// shapes and documents with every kind of markup, write, outline, select,
// edit, delete), so that the compiler lays out and inlines the library for
// those paths. It checks nothing: the tests do that.
#include "qjxmlpsr.h"
#include "report/shapes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

using qjxml::bench::ShapeNamed;

const std::size_t kShapeBytes = 256 * 1024;

// Markup that the shapes lack: declarations, comments, PIs, every kind of
// reference, CDATA (which ends a parse), and bytes of a double-byte text.
const char* const kMarkupDocuments[] = {
    "<?xml version='1.0' encoding='Shift_JIS'?>\n<!DOCTYPE shelf [<!ENTITY e 'x'>]>\n"
    "<!-- a shelf --><shelf owner=\"A &amp; B\" id='s1'><?keep this?>"
    "<book lang='ja' c='c3'>\x93\xfa\x96\x7b\x8c\xea &lt;&gt;&amp;&apos;&quot;&#65;&#x42;&#x3042;</book>"
    "<book lang='en' c='c1'><title>Tea &#169; &unknown; two</title><!-- between --><n>5</n></book>"
    "<box/><box a='1' b='2'>  spaced  text  </box></shelf>",
    "<notes>\n  <note date='2024-01-02'>one\n  two</note>\n  <note date='2023-05-06'/>\n"
    "  <note>a<b>bold</b>c<![CDATA[<raw> & ]]>d</note>\n</notes>",
    "<a><b><c x='&#x20AC;'>&#8364;&#x1F600;</c></b><d/></a>",
};

QJXMLElement* ParseDocument(const std::string& text) {
    QJXMLElement* root = CreateQJXMLElement(0);
    int position = 0;
    root->Parse(text.c_str(), &position, static_cast<int>(text.size()));
    return root;
}

void WriteOut(const QJXMLElement* root, std::vector<char>& buffer) {
    buffer.resize(static_cast<std::size_t>(root->GetLength()) + 1);
    root->ToString(buffer.data());
}

void OutlineOf(const QJXMLElement* root, std::vector<char>& buffer) {
    buffer.assign(4 * static_cast<std::size_t>(root->GetLength()) + 64, '\0');
    root->Outline(buffer.data());
}

void SelectFrom(QJXMLElement* root, const char* element) {
    static const char* const kConditions[] = {
        "attrib.c.value='c3'", "attrib.c", "attrib.*", "attrib.c.value>'c4'", "attrib.c.value<>'c0'",
        "attrib.c.value='c*'", "body.text='*'", "body.text='x'", "body.text>='5'", 0,
    };
    QJXMLListElement* list = CreateQJXMLListElement();
    QJXMLListElement* filtered = CreateQJXMLListElement();
    // The common query, an attribute's value, outweighs the rarer forms.
    for (int i = 0; i < 8; ++i) list->Select(element, root, 1, kConditions[0], 0);
    for (const char* condition : kConditions) list->Select(element, root, 1, condition, 0);
    list->Select("*", root, 1, "attrib.c.value='c3'", 0);
    list->Select("*e*", root, 1, 0, "c");
    list->Select(element, root, 1, 0, "c DESC");
    list->Select(element, root, 0, "attrib.c", "id");
    filtered->Filter(list, "attrib.c.value='c2'", "c");
    for (int i = 0; i < list->GetCount(); ++i) filtered->Add(list->GetAt(i), "c", 1);
    filtered->Clear();
    DeleteQJXMLListElement(filtered);
    DeleteQJXMLListElement(list);
}

// Reads a parsed tree through the classes' accessors, as a host walking it does.
void ReadTree(const QJXMLElement* element, int depth) {
    if (depth > 200) return;
    element->GetName();
    element->GetAttributeValue("c");
    element->GetAttributeNameAt(0);
    element->GetAttributeValueAt(1);
    element->HasAttribute("id");
    for (int i = 0; i < element->GetChildCount(); ++i) ReadTree(element->GetChild(i), depth + 1);
}

void Edit(QJXMLElement* root) {
    QJXMLElement* built = CreateQJXMLElement(0);
    int position = 0;
    built->Parse("<e a='1'>x</e>", &position, -1);
    root->AddChild(built);
    QJXMLElement* first = root->GetChild(0);
    if (first) {
        first->SetText("new text & more");
        root->AppendChild(first);
        root->InsertChild(1, first);
        root->InsertChild(0, 0);
    }
    QJXMLTag* tag = CreateQJXMLTag();
    tag->SetName("made");
    tag->SetAttribute("k", "v");
    tag->SetAttribute("K", "w");
    QJXMLAttribute* attribute = CreateQJXMLAttribute();
    attribute->Set("a", "1");
    attribute->Set("b", "2");
    attribute->AppendNew()->SetValue("3");
    tag->AddAttribute(attribute);
    tag->RemoveAttribute("a");
    std::vector<char> buffer(static_cast<std::size_t>(tag->GetLength()) + 1);
    int written = 0;
    tag->Write(buffer.data(), &written);
    DeleteQJXMLTag(tag);
    QJXMLElement* copy = CreateQJXMLElement(root);
    if (copy->GetChildCount() > 2) copy->RemoveChild(copy->GetChildCount() / 2);
    copy->RemoveChild(0);
    copy->RemoveChildren("e");
    copy->RemoveChildren(0);
    DeleteQJXMLElement(copy);
}

void Train(const std::string& text, const char* element, std::vector<char>& buffer) {
    QJXMLElement* root = ParseDocument(text);
    WriteOut(root, buffer);
    OutlineOf(root, buffer);
    ReadTree(root, 0);
    SelectFrom(root, element);
    Edit(root);
    WriteOut(root, buffer);
    DeleteQJXMLElement(root);
}

}  // namespace

int main() {
    CheckVersion(QJXMLPSR_VERSION);
    std::vector<char> buffer;
    for (const char* name : {"records", "attrs", "wide", "deep", "text"}) {
        const std::string text = ShapeNamed(name).generate(kShapeBytes);
        // Whole parses outweigh the small ones of the edits, as in a host's
        // work: with fewer, GCC took the parser's paths of long texts for rare.
        for (int round = 0; round < 12; ++round) DeleteQJXMLElement(ParseDocument(text));
        Train(text, ShapeNamed(name).element, buffer);
    }
    const std::string small = ShapeNamed("small").generate(ShapeNamed("small").fixedBytes);
    for (int round = 0; round < 100; ++round) Train(small, "record", buffer);
    for (int round = 0; round < 50; ++round)
        for (const char* text : kMarkupDocuments) Train(text, "book", buffer);
    return 0;
}
