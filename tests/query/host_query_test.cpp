// Select and Filter on a tree holding a host's element and a host's
// attribute find what they find in the same tree of the library's
// objects, reading the host's objects through their operations: their
// fields stay zero, so a read of them misses the attributes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "query_trees.h"
#include "support/host_objects.h"

namespace {

using namespace query_test;
using qjxml::test::DestroyLog;
using qjxml::test::HostAttribute;
using qjxml::test::HostElement;

ElementPtr Parsed(const char* xml) {
    ElementPtr root(CreateQJXMLElement(nullptr));
    int position = 0;
    EXPECT_EQ(root->Parse(xml, &position, -1), 1) << xml;
    return root;
}

// The same tree as kTwin, with its second child a host's element (holding
// one of the library's), and a host's attribute h in the third's chain,
// holding m after it.
class HostTree {
public:
    explicit HostTree(DestroyLog& log) : root(Parsed("<r><a id='1' k='v'/></r>")) {
        element = new HostElement("a", "", log, {{"id", "2"}, {"k", "w"}});
        element->AddChild(Parsed("<b id='3' k='v'/>").release());
        root->AddChild(element);
        QJXMLElement* chained = Parsed("<c id='5' k='x'/>").release();
        attribute = new HostAttribute("h", "v", log);
        chained->tag->AddAttribute(attribute);
        QJXMLAttribute* after = CreateQJXMLAttribute();
        after->Set("m", "z");
        chained->tag->AddAttribute(after);
        root->AddChild(chained);
    }

    ElementPtr root;
    HostElement* element;
    HostAttribute* attribute;
};

constexpr char kTwin[] = "<r><a id='1' k='v'/><a id='2' k='w'><b id='3' k='v'/></a>"
                         "<c id='5' k='x' h='v' m='z'/></r>";

struct HostQuery {
    const char* pattern;
    unsigned char recursive;
    const char* condition;
    const char* key;
    const char* ids;  // what both trees list
};

void PrintTo(const HostQuery& c, std::ostream* os) {
    *os << c.pattern << (c.recursive ? " deep " : " ") << Shown(c.condition) << " by " << Shown(c.key);
}

const HostQuery kHostPatterns[] = {
    {"*", 1, nullptr, nullptr, "1,2,3,5"},
    {"a", 0, nullptr, "id DESC", "2,1"},
};

const HostQuery kHostConditions[] = {
    {"*", 1, "attrib.k.value='v'", nullptr, "1,3"},
    {"*", 1, "attrib.k*.value='w'", nullptr, "2"},
    {"*", 1, "attrib.id.value>'2'", nullptr, "3,5"},
    {"*", 0, "attrib.h", nullptr, "5"},
    {"*", 0, "attrib.m.value='z'", nullptr, "5"},
    {"*", 0, "attrib.*.value='v'", nullptr, "1,5"},
    {"*", 1, "attrib.zz", nullptr, ""},
};

class HostQueries : public testing::TestWithParam<HostQuery> {
protected:
    DestroyLog log;
    HostTree tree{log};
    ElementPtr twin = Parsed(kTwin);
    ListPtr list = NewList();
};

TEST_P(HostQueries, SelectFindsWhatItFindsInTheLibrarysOwnTree) {
    const HostQuery& c = GetParam();
    list->Select(c.pattern, twin.get(), c.recursive, c.condition, c.key);
    EXPECT_EQ(Listed(*list), c.ids);
    list->Select(c.pattern, tree.root.get(), c.recursive, c.condition, c.key);
    EXPECT_EQ(Listed(*list), c.ids);
}

INSTANTIATE_TEST_SUITE_P(Patterns, HostQueries, testing::ValuesIn(kHostPatterns));
INSTANTIATE_TEST_SUITE_P(Conditions, HostQueries, testing::ValuesIn(kHostConditions));

class HostFilters : public HostQueries {};

TEST_P(HostFilters, FilterFindsWhatItFindsInTheLibrarysOwnTree) {
    const HostQuery& c = GetParam();
    for (QJXMLElement* root : {twin.get(), tree.root.get()}) {
        ListPtr source = NewList();
        source->Select(c.pattern, root, c.recursive, nullptr, nullptr);
        list->Clear();
        list->Filter(source.get(), c.condition, c.key);
        EXPECT_EQ(Listed(*list), c.ids);
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, HostFilters, testing::ValuesIn(kHostConditions));

// Each host object is asked through the getters that a condition needs.
TEST(HostQueryCalls, AConditionAsksTheHostsGetters) {
    DestroyLog log;
    HostTree tree(log);
    ListPtr list = NewList();
    list->Select("*", tree.root.get(), 1, "attrib.m", nullptr);
    EXPECT_GT(tree.element->calls["GetAttributeNameAt"], 0);
    EXPECT_GT(tree.attribute->calls["GetName"], 0);
    EXPECT_GT(tree.attribute->calls["GetNext"], 0);
}

// The text of a host's element has no operation: its field is what a text
// condition reads, and the shared host class leaves it empty.
TEST(HostQueryCalls, ATextConditionReadsTheTextField) {
    DestroyLog log;
    ElementPtr root = Parsed("<r></r>");
    root->AddChild(new HostElement("a", "text", log, {{"id", "1"}}));
    ListPtr list = NewList();
    EXPECT_EQ(list->Select("a", root.get(), 0, "body.text='t*'", nullptr), 0);
    EXPECT_EQ(list->Select("a", root.get(), 0, "body.text='*'", nullptr), 1);
    EXPECT_EQ(Listed(*list), "1");
}

}  // namespace
