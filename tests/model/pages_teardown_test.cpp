// The teardown of parsed trees. A parse into an empty element of a text that
// fills pages keeps them on a chain, and the root of an unedited tree hands
// them back whole; every edit must make its tree walk again, or its teardown
// leaks what the edit brought in or frees what another tree still holds.
// The fixture's heap checks and the sanitizers see either.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "heap_checks.h"
#include "model/tree_chain.h"
#include "qjxmlpsr.h"
#include "support/host_objects.h"
#include "support/test_memory.h"
#include "tree_view.h"

namespace {

using qjxml::test::Describe;
using qjxml::test::HeapBlocks;
using qjxml::test::LiveBlocks;

class TeardownTest : public qjxml::test::HeapCheckedTest {
protected:
    void TearDown() override {
        HeapCheckedTest::TearDown();
        EXPECT_EQ(HeapBlocks(), heapBefore);
    }
    long heapBefore = HeapBlocks();
};

bool ParseInto(QJXMLElement* element, const std::string& text) {
    int position = 0;
    return element->Parse(text.c_str(), &position, static_cast<int>(text.size())) != 0;
}

QJXMLElement* Parsed(const std::string& text) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    EXPECT_TRUE(ParseInto(root, text));
    return root;
}

// Several pages of elements, then a value and a text too large for a page,
// which come from the heap (the text grows there as it is read).
std::string LargeDocument() {
    std::string text = "<doc a='1' b='&lt;2&gt;'>lead";
    for (int i = 0; i < 200; ++i) {
        std::string n = std::to_string(i);
        text += "<item id='" + n + "' k='v" + n + "'>text &amp; more<sub x='y'/></item>";
    }
    text += "<big v='" + std::string(3000, 'v') + "'>" + std::string(5000, 't') + "</big></doc>";
    return text;
}

bool IsCleanRoot(const QJXMLElement& element) {
    qjxml::PageChain* chain = qjxml::RootedChain(element);
    return chain && chain->clean;
}

QJXMLElement& Inner(QJXMLElement& root) { return *root.GetChild(3); }
QJXMLElement& Big(QJXMLElement& root) { return *root.GetChild(root.GetChildCount() - 1); }

struct Edit {
    const char* title;
    std::function<void(QJXMLElement& root)> run;
    bool keepsClean;
};

void PrintTo(const Edit& edit, std::ostream* os) { *os << edit.title; }

void WriteAndSelect(QJXMLElement& root) {
    std::string out(static_cast<std::size_t>(root.GetLength()) + 1, '\0');
    root.ToString(&out[0]);
    QJXMLListElement* list = CreateQJXMLListElement();
    list->Select("item", &root, 1, "attrib.id.value>'5'", "id");
    DeleteQJXMLListElement(list);
    DeleteQJXMLElement(CreateQJXMLElement(&root));
}

QJXMLAttribute* NamedAttribute(const char* name, const char* value) {
    QJXMLAttribute* attribute = CreateQJXMLAttribute();
    attribute->Set(name, value);
    return attribute;
}

const Edit kEdits[] = {
    {"nothing", [](QJXMLElement&) {}, true},
    {"reads, writes, selections and copies", WriteAndSelect, true},
    {"SetSelfClosing", [](QJXMLElement& root) { Inner(root).tag->SetSelfClosing(1); }, true},
    {"Destroy(0) of an inner element", [](QJXMLElement& root) { Inner(root).Destroy(0); }, false},
    {"SetText of the root", [](QJXMLElement& root) { root.SetText("new"); }, false},
    {"SetText of an inner element", [](QJXMLElement& root) { Inner(root).SetText("new"); }, false},
    {"SetText of a text from the heap", [](QJXMLElement& root) { Big(root).SetText(std::string(9000, 'n').c_str()); },
     false},
    {"AddChild to the root", [](QJXMLElement& root) { root.AddChild(CreateQJXMLElement(nullptr)); }, false},
    {"AddChild to an inner element", [](QJXMLElement& root) { Inner(root).AddChild(Parsed("<n a='1'>x</n>")); },
     false},
    {"AppendChild to the root", [](QJXMLElement& root) { root.AppendChild(&Inner(root)); }, false},
    {"AppendChild to an inner element", [](QJXMLElement& root) { Inner(root).AppendChild(nullptr); }, false},
    {"InsertChild to the root", [](QJXMLElement& root) { root.InsertChild(0, &Big(root)); }, false},
    {"RemoveChild of the root", [](QJXMLElement& root) { root.RemoveChild(0); }, false},
    {"RemoveChild of an inner element", [](QJXMLElement& root) { Inner(root).RemoveChild(0); }, false},
    {"RemoveChildren by name", [](QJXMLElement& root) { root.RemoveChildren("item"); }, false},
    {"RemoveChildren, all", [](QJXMLElement& root) { root.RemoveChildren(nullptr); }, false},
    {"Parse into the root", [](QJXMLElement& root) { ParseInto(&root, "<more x='1'>m</more>"); }, false},
    {"Parse into an inner element", [](QJXMLElement& root) { ParseInto(&Inner(root), "<more/>text"); }, false},
    {"Parse of a large text into an emptied inner element",
     [](QJXMLElement& root) {
         Inner(root).Destroy(0);
         ParseInto(&Inner(root), LargeDocument());
         EXPECT_TRUE(IsCleanRoot(Inner(root)));
     },
     false},
    {"Tag::AddAttribute", [](QJXMLElement& root) { root.tag->AddAttribute(NamedAttribute("c", "3")); }, false},
    {"Tag::NewAttribute", [](QJXMLElement& root) { Inner(root).tag->NewAttribute(); }, false},
    {"Tag::RemoveAttribute", [](QJXMLElement& root) { root.tag->RemoveAttribute("a"); }, false},
    {"Tag::RemoveAttribute, all", [](QJXMLElement& root) { Inner(root).tag->RemoveAttribute(nullptr); }, false},
    {"Tag::Parse",
     [](QJXMLElement& root) {
         int position = 0;
         Inner(root).tag->Parse("<renamed z='26'>", &position, -1);
     },
     false},
    {"Tag::SetName", [](QJXMLElement& root) { root.tag->SetName("renamed"); }, false},
    {"Tag::SetName of an inner element", [](QJXMLElement& root) { Inner(root).tag->SetName("renamed"); }, false},
    {"Tag::AddAttribute to an inner element",
     [](QJXMLElement& root) { Inner(root).tag->AddAttribute(NamedAttribute("c", "3")); }, false},
    {"Tag::RemoveAttribute of an inner element", [](QJXMLElement& root) { Inner(root).tag->RemoveAttribute("id"); },
     false},
    {"Destroy(0) of an inner element's tag", [](QJXMLElement& root) { Inner(root).tag->Destroy(0); }, true},
    {"Destroy(0) of an inner element's tag, then SetName",
     [](QJXMLElement& root) {
         Inner(root).tag->Destroy(0);
         Inner(root).tag->SetName("renamed");
     },
     false},
    {"Tag::SetAttribute", [](QJXMLElement& root) { Inner(root).tag->SetAttribute("id", "changed"); }, false},
    {"Attribute::Append", [](QJXMLElement& root) { root.tag->attributes->Append(NamedAttribute("c", "3")); }, false},
    {"Attribute::AppendNew", [](QJXMLElement& root) { Inner(root).tag->attributes->AppendNew(); }, false},
    {"Attribute::Parse",
     [](QJXMLElement& root) {
         int position = 0;
         root.tag->attributes->Parse("q='a longer value than before'", &position, -1);
     },
     false},
    {"Attribute::SetName", [](QJXMLElement& root) { Inner(root).tag->attributes->SetName("renamed"); }, false},
    {"Attribute::SetValue", [](QJXMLElement& root) { Inner(root).tag->attributes->SetValue("a new value"); }, false},
    {"Attribute::SetValue of a value from the heap",
     [](QJXMLElement& root) { Big(root).tag->attributes->SetValue(std::string(4000, 'w').c_str()); }, false},
    {"Attribute::Set", [](QJXMLElement& root) { root.tag->attributes->Set("k", "9"); }, false},
    {"Attribute::Set of an inner element", [](QJXMLElement& root) { Inner(root).tag->attributes->Set("k", "9"); },
     false},
    {"Attribute::Append to an inner element",
     [](QJXMLElement& root) { Inner(root).tag->attributes->Append(NamedAttribute("c", "3")); }, false},
    {"Destroy(0) of an inner element's first attribute",
     [](QJXMLElement& root) { Inner(root).tag->attributes->Destroy(0); }, true},
    {"Destroy(0) of an inner element's first attribute, then SetValue",
     [](QJXMLElement& root) {
         Inner(root).tag->attributes->Destroy(0);
         Inner(root).tag->attributes->SetValue("again");
     },
     false},
};

class EditedTree : public TeardownTest, public testing::WithParamInterface<Edit> {};

// The edit marks the tree when it must, and the tree goes whole or by its
// walk without a block left or freed twice.
TEST_P(EditedTree, GoesWithEveryBlock) {
    QJXMLElement* root = Parsed(LargeDocument());
    ASSERT_TRUE(IsCleanRoot(*root));
    GetParam().run(*root);
    EXPECT_EQ(IsCleanRoot(*root), GetParam().keepsClean);
    DeleteQJXMLElement(root);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedTree, testing::ValuesIn(kEdits));

// A fragment keeps plain pages, which hold no links: a tree built by hand
// of many small parses costs no more memory than before.
TEST_F(TeardownTest, ASmallParseMakesNoChain) {
    QJXMLElement* root = Parsed("<e a='1'>x</e>");
    EXPECT_EQ(qjxml::RootedChain(*root), nullptr);
    DeleteQJXMLElement(root);
}

// A parse that makes no tag for its root leaves no chain behind.
TEST_F(TeardownTest, AParseThatFindsNoElementLeavesNoChain) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    EXPECT_FALSE(ParseInto(root, std::string(4000, ' ') + "text"));
    EXPECT_EQ(root->tag, nullptr);
    DeleteQJXMLElement(root);
}

// Without bit 0 a teardown empties the element in place, although the walk
// keeps its cursor in the fields of the elements it passes: the element
// reads as a new one, holds its own block alone, and takes a parse again.
TEST_F(TeardownTest, AnEmptiedElementReadsAsNewAndParsesAgain) {
    for (const std::string& text : {std::string("<r>t<a><b/><c>x</c></a><d/>u</r>"), LargeDocument()}) {
        long before = LiveBlocks();
        QJXMLElement* root = Parsed(text);
        std::string parsed = Describe(root);
        EXPECT_EQ(root->Destroy(0), root);
        EXPECT_EQ(root->children, nullptr);
        EXPECT_EQ(root->childCount, 0);
        EXPECT_EQ(root->tag, nullptr);
        EXPECT_EQ(root->text, nullptr);
        EXPECT_EQ(root->textLen, 0);
        EXPECT_EQ(LiveBlocks(), before + 1);
        EXPECT_EQ(HeapBlocks(), heapBefore + 1);
        ASSERT_TRUE(ParseInto(root, text));
        EXPECT_EQ(Describe(root), parsed);
        DeleteQJXMLElement(root);
    }
}

// A clean root adopted into another tree keeps its chain: that tree's walk
// or a removal hands its pages back, and an edit inside it still counts.
TEST_F(TeardownTest, AnAdoptedCleanRootGoesWithItsChain) {
    for (const std::string& parentText : {std::string("<p/>"), LargeDocument()}) {
        QJXMLElement* parent = Parsed(parentText);
        QJXMLElement* kept = Parsed(LargeDocument());
        QJXMLElement* removed = Parsed(LargeDocument());
        QJXMLElement* holder = Parsed(LargeDocument());
        QJXMLElement* edited = Parsed(LargeDocument());
        ASSERT_TRUE(parent->AddChild(kept));
        ASSERT_TRUE(parent->AddChild(removed));
        ASSERT_TRUE(parent->AddChild(holder));
        ASSERT_TRUE(Inner(*holder).AddChild(edited));
        EXPECT_FALSE(IsCleanRoot(*parent));
        EXPECT_TRUE(IsCleanRoot(*kept));
        EXPECT_FALSE(IsCleanRoot(*holder));
        Inner(*edited).SetText("edited");
        EXPECT_FALSE(IsCleanRoot(*edited));
        EXPECT_TRUE(parent->RemoveChild(parent->GetChildCount() - 2));
        DeleteQJXMLElement(parent);
    }
}

// A deep copy of a parsed document keeps its pages on a chain of its own:
// it goes whole, also where an insertion put it, and its source stays clean.
TEST_F(TeardownTest, ACopyOfADocumentGoesWholeToo) {
    QJXMLElement* source = Parsed(LargeDocument());
    QJXMLElement* copy = CreateQJXMLElement(source);
    EXPECT_TRUE(IsCleanRoot(*copy));
    EXPECT_EQ(Describe(copy), Describe(source));
    EXPECT_TRUE(IsCleanRoot(*source));
    ASSERT_TRUE(copy->InsertChild(0, source));
    EXPECT_TRUE(IsCleanRoot(*copy->GetChild(0)));
    EXPECT_FALSE(IsCleanRoot(*copy));
    QJXMLElement* inner = CreateQJXMLElement(&Inner(*source));
    EXPECT_EQ(qjxml::RootedChain(*inner), nullptr);  // a part of a document: plain pages
    DeleteQJXMLElement(inner);
    DeleteQJXMLElement(copy);
    DeleteQJXMLElement(source);
}

// Adopting a host's object makes the tree walk, which reaches the object
// through its own slot 0.
TEST_F(TeardownTest, AHostsObjectAdoptedIntoACleanTreeGoesThroughItsSlotZero) {
    qjxml::test::DestroyLog log;
    QJXMLElement* root = Parsed(LargeDocument());
    Inner(*root).AddChild(new qjxml::test::HostElement("h", "t", log));
    EXPECT_FALSE(IsCleanRoot(*root));
    QJXMLElement* other = Parsed(LargeDocument());
    other->tag->AddAttribute(new qjxml::test::HostAttribute("h", "2", log));
    EXPECT_FALSE(IsCleanRoot(*other));
    DeleteQJXMLElement(root);
    DeleteQJXMLElement(other);
    EXPECT_EQ(log, (qjxml::test::DestroyLog{"element h", "attribute h"}));
}

// The pages of a chain go back to the heap as soon as edits empty them,
// before the root goes.
TEST_F(TeardownTest, PagesEmptiedByEditsGoBeforeTheRoot) {
    QJXMLElement* root = Parsed(LargeDocument());
    long held = HeapBlocks();
    root->RemoveChildren(nullptr);
    EXPECT_LT(HeapBlocks(), held - 2);
    ParseInto(root, LargeDocument());
    DeleteQJXMLElement(root);
}

}  // namespace
