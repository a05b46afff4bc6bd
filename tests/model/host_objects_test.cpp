// Trees that hold objects of a host's own classes: their teardown, the
// copies that removals and deep copies make, and the chain operations reach
// such an object only through its operations. A free of a host's object as
// a library block, or a missed or second slot 0, fails under the checkers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "heap_checks.h"
#include "support/host_objects.h"
#include "model/attribute.h"
#include "model/element.h"
#include "model/tag.h"

namespace {

using qjxml::test::DestroyLog;
using qjxml::test::HostAttribute;
using qjxml::test::HostElement;
using qjxml::test::Written;

QJXMLElement* Parsed(const char* xml) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    EXPECT_EQ(root->Parse(xml, &position, -1), 1) << xml;
    return root;
}

// True when every object of the tree is of the library's own classes.
bool AllOwn(const QJXMLElement& element) {
    if (!dynamic_cast<const qjxml::Element*>(&element)) return false;
    if (element.tag) {
        if (!dynamic_cast<const qjxml::Tag*>(element.tag)) return false;
        for (const QJXMLAttribute* at = element.tag->attributes; at; at = at->next) {
            if (!dynamic_cast<const qjxml::Attribute*>(at)) return false;
        }
    }
    for (int i = 0; i < element.childCount; ++i) {
        if (!AllOwn(*element.children[i])) return false;
    }
    return true;
}

class HostObjectsTest : public qjxml::test::HeapCheckedTest {
protected:
    DestroyLog log;
};

// A tree with host objects in it, what its own output is, and the slot-0
// calls its deletion makes.
struct HostTree {
    const char* title;
    std::function<QJXMLElement*(DestroyLog&)> build;
    std::string xml;
    DestroyLog destroyed;
};

void PrintTo(const HostTree& c, std::ostream* os) { *os << c.title; }

QJXMLElement* WithHostChild(DestroyLog& log) {
    QJXMLElement* root = Parsed("<r><a/></r>");
    root->AddChild(new HostElement("h", "t", log));
    return root;
}

QJXMLElement* WithHostGrandchild(DestroyLog& log) {
    QJXMLElement* root = Parsed("<r><a><b/></a><c/></r>");
    root->GetChild(0)->AddChild(new HostElement("h", "", log));
    return root;
}

// A host's element holding one of the library's subtrees and a host
// element of its own.
QJXMLElement* WithSubtreeUnderHost(DestroyLog& log) {
    QJXMLElement* root = Parsed("<r></r>");
    auto* host = new HostElement("h", "", log);
    host->AddChild(Parsed("<x><y/></x>"));
    host->AddChild(new HostElement("g", "", log));
    root->AddChild(host);
    return root;
}

// The host's attribute is handed the one added after it.
QJXMLElement* WithHostAttribute(DestroyLog& log) {
    QJXMLElement* root = Parsed("<r a='1'/>");
    root->tag->AddAttribute(new HostAttribute("h", "2", log));
    QJXMLAttribute* after = CreateQJXMLAttribute();
    after->Set("c", "3");
    root->tag->AddAttribute(after);
    return root;
}

// The same behind a parsed child's first attribute, which lies in the
// child's own block.
QJXMLElement* WithHostAttributeInAChild(DestroyLog& log) {
    QJXMLElement* root = Parsed("<r><c a='1'/></r>");
    QJXMLTag* tag = root->GetChild(0)->tag;
    tag->AddAttribute(new HostAttribute("h", "2", log));
    QJXMLAttribute* after = CreateQJXMLAttribute();
    after->Set("c", "3");
    tag->AddAttribute(after);
    return root;
}

class HostTreeTest : public HostObjectsTest, public testing::WithParamInterface<HostTree> {};

TEST_P(HostTreeTest, DeleteCallsEachHostObjectsSlotZeroOnce) {
    DeleteQJXMLElement(GetParam().build(log));
    EXPECT_EQ(log, GetParam().destroyed);
}

TEST_P(HostTreeTest, DeepCopyIsOfTheLibrarysOwnClassesAndWritesAlike) {
    QJXMLElement* root = GetParam().build(log);
    QJXMLElement* copy = CreateQJXMLElement(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(AllOwn(*copy));
    EXPECT_EQ(Written(*copy), GetParam().xml);
    DeleteQJXMLElement(copy);
    EXPECT_TRUE(log.empty());
    DeleteQJXMLElement(root);
}

// Each copy of the tree goes in as a child, and the tree is then removed:
// a host's object is copied and destroyed only through its operations.
TEST_P(HostTreeTest, CopiesInsertedAndRemovedReleaseAlike) {
    QJXMLElement* holder = Parsed("<p></p>");
    QJXMLElement* root = GetParam().build(log);
    ASSERT_NE(holder->AppendChild(root), nullptr);
    ASSERT_EQ(holder->InsertChild(0, root), 1);
    EXPECT_TRUE(AllOwn(*holder));
    EXPECT_EQ(Written(*holder), "<p>" + GetParam().xml + GetParam().xml + "</p>");
    EXPECT_EQ(holder->RemoveChild(0), 1);
    EXPECT_EQ(holder->RemoveChildren("r"), 1);
    EXPECT_EQ(holder->GetChildCount(), 0);
    DeleteQJXMLElement(holder);
    EXPECT_TRUE(log.empty());
    DeleteQJXMLElement(root);
    EXPECT_EQ(log, GetParam().destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HostTreeTest,
    testing::Values(HostTree{"child", WithHostChild, "<r><a/><h>t</h></r>", {"element h"}},
                    HostTree{"grandchild", WithHostGrandchild, "<r><a><b/><h></h></a><c/></r>", {"element h"}},
                    HostTree{"subtree under a host element", WithSubtreeUnderHost,
                             "<r><h><x><y/></x><g></g></h></r>", {"element h", "element g"}},
                    HostTree{"attribute", WithHostAttribute, "<r a='1' h='2' c='3'/>", {"attribute h"}},
                    HostTree{"attribute of a child", WithHostAttributeInAChild, "<r><c a='1' h='2' c='3'/></r>",
                             {"attribute h"}}));

// Each allocation request of the copy failing in turn: the copy is null, or
// (when the request failed inside the parse of what a host's element wrote)
// holds what that parse built; either way nothing is left behind and the
// source is untouched.
TEST_P(HostTreeTest, CopiesWithoutMemoryLeaveNothing) {
    QJXMLElement* root = GetParam().build(log);
    long before = qjxml::test::LiveBlocks();
    bool hit = true;
    for (long n = 1; hit; ++n) {
        SCOPED_TRACE(n);
        QJXMLElement* copy = nullptr;
        hit = qjxml::test::FailsAt(n, [&] { copy = CreateQJXMLElement(root); });
        if (copy) DeleteQJXMLElement(copy);
        EXPECT_EQ(qjxml::test::LiveBlocks(), before);
    }
    EXPECT_TRUE(log.empty());
    DeleteQJXMLElement(root);
}

// Later siblings are replaced by copies of themselves: a host's element
// among them becomes a copy of what it writes, and goes through slot 0.
TEST_F(HostObjectsTest, RemovalsMoveAHostsLaterSiblingByCopy) {
    for (bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "RemoveChildren" : "RemoveChild");
        log.clear();
        QJXMLElement* root = Parsed("<r><a/><b/></r>");
        auto* host = new HostElement("h", "t", log);
        host->AddChild(Parsed("<x/>"));
        root->AddChild(host);
        EXPECT_EQ(byName ? root->RemoveChildren("a") : root->RemoveChild(0), 1);
        EXPECT_EQ(log, DestroyLog{"element h"});
        EXPECT_TRUE(AllOwn(*root));
        EXPECT_EQ(Written(*root), "<r><b/><h>t<x/></h></r>");
        DeleteQJXMLElement(root);
    }
}

TEST_F(HostObjectsTest, RemovingAHostsElementCallsItsSlotZero) {
    for (bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "RemoveChildren" : "RemoveChild");
        log.clear();
        QJXMLElement* root = Parsed("<r><a/></r>");
        root->AddChild(new HostElement("h", "", log));
        EXPECT_EQ(byName ? root->RemoveChildren("h") : root->RemoveChild(1), 1);
        EXPECT_EQ(log, DestroyLog{"element h"});
        EXPECT_EQ(Written(*root), "<r><a/></r>");
        DeleteQJXMLElement(root);
    }
}

// The library's element that a host's element destroys goes on to destroy
// the host's objects under it.
TEST_F(HostObjectsTest, AHostsTeardownReachesTheHostsObjectsBelowItsOwnChildren) {
    auto* host = new HostElement("h", "", log);
    QJXMLElement* own = Parsed("<x><y/></x>");
    own->GetChild(0)->AddChild(new HostElement("k", "", log));
    host->AddChild(own);
    QJXMLElement* root = Parsed("<r></r>");
    root->AddChild(host);
    DeleteQJXMLElement(root);
    EXPECT_EQ(log, (DestroyLog{"element h", "element k"}));
}

// The chain a='1' h='2' c='3', the host's h holding c, of the root r and
// of a parsed child c of r.
struct AttributeRemoval {
    const char* removed;
    std::string attributes;
    DestroyLog destroyed;
};

TEST_F(HostObjectsTest, RemoveAttributeAroundAHostsAttribute) {
    const AttributeRemoval cases[] = {
        {"a", " h='2' c='3'", {"attribute h"}},  // h and c move by copy
        {"h", " a='1' c='3'", {"attribute h"}},  // h goes with the c it holds, c stays by copy
        {"c", " a='1' h='2' c='3'", {}},         // the host's own part of the chain stays
    };
    for (bool inChild : {false, true}) {
        for (const AttributeRemoval& c : cases) {
            SCOPED_TRACE(std::string(c.removed) + (inChild ? " of the child" : " of the root"));
            log.clear();
            QJXMLElement* root = inChild ? WithHostAttributeInAChild(log) : WithHostAttribute(log);
            QJXMLTag* tag = inChild ? root->GetChild(0)->tag : root->tag;
            EXPECT_EQ(tag->RemoveAttribute(c.removed), 1);
            EXPECT_EQ(log, c.destroyed);
            QJXMLElement* copy = CreateQJXMLElement(root);
            EXPECT_EQ(Written(*copy), inChild ? "<r><c" + c.attributes + "/></r>" : "<r" + c.attributes + "/>");
            DeleteQJXMLElement(copy);
            DeleteQJXMLElement(root);
        }
    }
}

// The chain operations hand what lies past a host's attribute to it, and
// read it through its operations.
TEST_F(HostObjectsTest, ChainOperationsAskAHostsAttribute) {
    QJXMLElement* root = WithHostAttribute(log);
    QJXMLTag& tag = *root->tag;
    EXPECT_EQ(tag.GetAttributeCount(), 3);
    EXPECT_STREQ(tag.GetAttributeNameAt(1), "h");
    EXPECT_STREQ(tag.GetAttributeValueAt(2), "3");
    EXPECT_STREQ(tag.GetAttributeValue("h"), "2");
    EXPECT_EQ(tag.HasAttribute("h"), 1);
    EXPECT_STREQ(tag.attributes->FindValue("h"), "2");
    EXPECT_EQ(tag.attributes->Set("h", "9"), 0);  // the host's Set refuses
    QJXMLAttribute* added = tag.NewAttribute();
    EXPECT_EQ(added, tag.attributes->GetNext()->GetNext()->GetNext());
    EXPECT_EQ(tag.GetAttributeCount(), 4);
    DeleteQJXMLElement(root);
    EXPECT_EQ(log, DestroyLog{"attribute h"});
}

// A host's element tells through its operation that it has a parent: the
// library's link field stays empty when a host's element adopts it.
TEST_F(HostObjectsTest, AddChildRefusesAHostsElementThatHasAParent) {
    HostElement holder("p", "", log);
    auto* held = new HostElement("h", "", log);
    holder.AddChild(held);
    QJXMLElement* root = Parsed("<r></r>");
    EXPECT_EQ(root->AddChild(held), 0);
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(held->parent, nullptr);
    DeleteQJXMLElement(root);
    holder.Destroy(0);
    EXPECT_EQ(log, (DestroyLog{"element p", "element h"}));
}

TEST_F(HostObjectsTest, CopyOfAHostsRootIsTheLibrarysOwn) {
    HostElement host("h", "t", log);
    host.AddChild(Parsed("<x a='1'>y</x>"));
    QJXMLElement* copy = CreateQJXMLElement(&host);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(AllOwn(*copy));
    EXPECT_EQ(Written(*copy), "<h>t<x a='1'>y</x></h>");
    EXPECT_EQ(copy->GetChild(0)->GetParent(), copy);
    DeleteQJXMLElement(copy);
    host.Destroy(0);
}

}  // namespace
