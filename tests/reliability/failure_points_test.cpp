// Every allocation request of every allocating operation, failed in turn on
// a sample tree: once alone, once with every later request failing too.
// After each failure the tree must still hold together, measure what it
// writes, and release every block. Prints how many requests each operation
// makes on the sample, the figures docs/reliability.md quotes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "edit/tree_checks.h"
#include "qjxmlpsr.h"
#include "support/test_memory.h"

namespace {

// The comment's length makes the sample fill whole pages, as a document
// does, in both widths: its tree keeps them on a chain.
const std::string kSample =
    "<?xml version='1.0'?><root a='1' b='&lt;2&gt;'>text &amp; more<item id='3' k='x'>one</item>"
    "<!-- note" + std::string(200, ' ') + "--><item id='1'><sub/>two &#x41;</item><other x='y'>three</other></root>";

struct Operation {
    const char* name;
    std::function<void(QJXMLElement* root, QJXMLListElement* list)> run;
};

void PrintTo(const Operation& operation, std::ostream* os) { *os << operation.name; }

const Operation kOperations[] = {
    {"Parse", [](QJXMLElement*, QJXMLListElement*) {
         QJXMLElement* fresh = CreateQJXMLElement(nullptr);
         if (!fresh) return;
         int position = 0;
         fresh->Parse(kSample.c_str(), &position, -1);
         edit::CheckTree(fresh);
         DeleteQJXMLElement(fresh);
     }},
    {"CreateQJXMLElement copy", [](QJXMLElement* root, QJXMLListElement*) {
         QJXMLElement* copy = CreateQJXMLElement(root);
         if (copy) edit::CheckTree(copy);
         DeleteQJXMLElement(copy);
     }},
    {"AppendChild", [](QJXMLElement* root, QJXMLListElement*) { root->AppendChild(root->GetChild(1)); }},
    {"InsertChild of itself", [](QJXMLElement* root, QJXMLListElement*) { root->InsertChild(0, root); }},
    {"AddChild", [](QJXMLElement* root, QJXMLListElement*) {
         QJXMLElement* child = CreateQJXMLElement(nullptr);
         if (child && !root->AddChild(child)) DeleteQJXMLElement(child);
     }},
    {"RemoveChild(0)", [](QJXMLElement* root, QJXMLListElement*) { root->RemoveChild(0); }},
    {"RemoveChildren", [](QJXMLElement* root, QJXMLListElement*) { root->RemoveChildren("item"); }},
    {"SetText", [](QJXMLElement* root, QJXMLListElement*) { root->SetText("replaced text"); }},
    {"Tag::SetName", [](QJXMLElement* root, QJXMLListElement*) { root->tag->SetName("renamed"); }},
    {"Tag::SetAttribute new", [](QJXMLElement* root, QJXMLListElement*) { root->tag->SetAttribute("c", "3"); }},
    {"Tag::SetAttribute existing", [](QJXMLElement* root, QJXMLListElement*) { root->tag->SetAttribute("A", "9"); }},
    {"Tag::RemoveAttribute first", [](QJXMLElement* root, QJXMLListElement*) { root->tag->RemoveAttribute("a"); }},
    {"Tag::NewAttribute", [](QJXMLElement* root, QJXMLListElement*) { root->tag->NewAttribute(); }},
    {"Attribute::Set", [](QJXMLElement* root, QJXMLListElement*) { root->tag->attributes->Set("d", "4"); }},
    {"Select", [](QJXMLElement* root, QJXMLListElement* list) { list->Select("*", root, 1, "attrib.id", "id"); }},
    {"Filter", [](QJXMLElement* root, QJXMLListElement* list) {
         QJXMLListElement* source = CreateQJXMLListElement();
         if (!source) return;
         source->Select("*", root, 1, nullptr, nullptr);
         list->Filter(source, "attrib.id.value>'0'", "id DESC");
         DeleteQJXMLListElement(source);
     }},
    {"GetLength, ToString, Outline", [](QJXMLElement* root, QJXMLListElement*) {
         edit::CheckMeasure(*root);
         std::string listing(256, '\0');
         root->Outline(&listing[0]);
     }},
};

class FailurePoints : public ::testing::TestWithParam<Operation> {
protected:
    // Runs the operation on a new sample with request n failing (0: none);
    // the number of requests it made.
    long RunFailing(long n, bool sticky) {
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        root->Parse(kSample.c_str(), &position, -1);
        QJXMLListElement* list = CreateQJXMLListElement();
        const long before = qjxml::test::AllocationRequests();
        {
            qjxml::test::ScopedAllocationFailure fail(n, sticky);
            GetParam().run(root, list);
        }
        const long requests = qjxml::test::AllocationRequests() - before;
        edit::CheckTree(root);
        edit::CheckMeasure(*root);
        for (int i = 0; i < list->GetCount(); ++i) EXPECT_NE(list->GetAt(i), nullptr);
        DeleteQJXMLListElement(list);
        DeleteQJXMLElement(root);
        return requests;
    }
};

TEST_P(FailurePoints, EveryFailedRequestLeavesASoundTreeAndNoBlock) {
    const long blocks = qjxml::test::LiveBlocks();
    const long requests = RunFailing(0, false);
    for (bool sticky : {false, true}) {
        for (long n = 1; n <= requests; ++n) {
            SCOPED_TRACE(std::to_string(n) + (sticky ? " and every later request" : " alone"));
            RunFailing(n, sticky);
            EXPECT_EQ(qjxml::test::LiveBlocks(), blocks);
        }
    }
    std::printf("%-30s %3ld allocation requests, each failed alone and from there on\n", GetParam().name, requests);
}

INSTANTIATE_TEST_SUITE_P(Sample, FailurePoints, ::testing::ValuesIn(kOperations));

}  // namespace

// An element's child array is fitted to its children at its end tag. When
// that request fails, the children read for it are released, the element
// keeps the ones it had before the parse, and the parse stops on that end
// tag; the elements around it keep theirs.
//
// The root has a tag already: a second parse into it adds every element it
// reads as a child, after x, and ends with the text.
TEST(ChildArrayFailure, DropsTheChildrenOfThatElementOnly) {
    const std::string text = "<r><a><b/><c/></a><d/></r>";
    const int endOfA = static_cast<int>(text.find("</a>"));
    const long blocks = qjxml::test::LiveBlocks();
    int stopsAtEndOfA = 0;
    // Parses with request n failing (0: none) and checks the tree; the
    // number of requests the parse made.
    auto parseFailing = [&](long n) {
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int first = 0;
        EXPECT_EQ(root->Parse("<top><x/></top>", &first, -1), 1);
        int position = 0;
        const long before = qjxml::test::AllocationRequests();
        {
            qjxml::test::ScopedAllocationFailure fail(n);
            root->Parse(text.c_str(), &position, -1);
        }
        const long requests = qjxml::test::AllocationRequests() - before;
        edit::CheckTree(root);
        if (position == endOfA) {
            ++stopsAtEndOfA;
            EXPECT_EQ(root->GetChildCount(), 2);
            QJXMLElement* r = root->GetChild(1);
            EXPECT_EQ(r->GetChildCount(), 1);
            EXPECT_STREQ(r->GetChild(0)->GetName(), "a");
            EXPECT_EQ(r->GetChild(0)->GetChildCount(), 0);
        }
        DeleteQJXMLElement(root);
        EXPECT_EQ(qjxml::test::LiveBlocks(), blocks) << n;
        return requests;
    };
    const long requests = parseFailing(0);
    for (long n = 1; n <= requests; ++n) parseFailing(n);
    EXPECT_EQ(stopsAtEndOfA, 1);
}
