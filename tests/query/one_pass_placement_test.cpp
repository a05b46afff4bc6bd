// Select and Filter under a sort key place their matches in one pass; the
// lists must come out exactly as successive Add calls leave them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "one_by_one.h"
#include "query/batch_order.h"
#include "query_trees.h"
#include "support/test_memory.h"

namespace {

using namespace query_test;

const char* const kValues[] = {"1", "2", "2", "3", "10", "x", "", "\x81\x40"};
const char* const kKeys[] = {"k", "k DESC", "j", "j DESC", "none", nullptr, ""};
const char* const kConditions[] = {nullptr, "attrib.k", "attrib.*", "attrib.j.value>'2'", "body.text='*'"};
const char* const kFilterConditions[] = {"attrib.k", "attrib.*", "attrib.j.value<'3'", "attrib.k*"};

// A random tree: names a and b (now and then none), attributes k and j with
// values from a few (many ties) or from hundreds, now and then missing or
// without a value.
class RandomTree {
public:
    RandomTree(unsigned seed, int size) : random(seed) {
        std::vector<QJXMLElement*> parents = {root.get()};
        for (int i = 0; i < size; ++i) {
            QJXMLElement* parent = parents[Pick(parents.size())];
            QJXMLElement* child = AddChild(parent, Pick(40) ? (Pick(2) ? "a" : "b") : nullptr);
            Attribute(child, "k");
            Attribute(child, "j");
            if (Pick(3) == 0) parents.push_back(child);
            nodes.push_back(child);
        }
    }

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
    template <class T, std::size_t n>
    T Choose(T (&table)[n]) {
        return table[Pick(n)];
    }

    ElementPtr root = NewRoot("r");
    std::vector<QJXMLElement*> nodes;

private:
    void Attribute(QJXMLElement* element, const char* name) {
        std::size_t choice = Pick(10);
        if (choice == 0) return;
        QJXMLAttribute* attribute = element->tag->NewAttribute();
        attribute->SetName(name);
        if (choice == 1) return;
        // Many distinct values too, so that equal ones meet among hundreds.
        attribute->SetValue(choice % 2 ? Choose(kValues) : std::to_string(Pick(400)).c_str());
    }

    std::mt19937 random;
};

// Sizes that cross the array's growth steps now and then.
int SizeFor(unsigned seed) { return seed % 10 == 0 ? 1990 + static_cast<int>(seed % 40) * 60 : 1 + seed % 60; }

TEST(OnePassPlacement, SelectListsAsSuccessiveAdds) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        RandomTree tree(seed, SizeFor(seed));
        const char* pattern = tree.Pick(4) ? "*" : "a";
        unsigned char recursive = static_cast<unsigned char>(tree.Pick(3) != 0);
        const char* condition = tree.Choose(kConditions);
        const char* key = tree.Choose(kKeys);
        ListPtr selected = NewList();
        ListPtr expected = NewList();
        unsigned char flag = selected->Select(pattern, tree.root.get(), recursive, condition, key);
        unsigned char expectedFlag = SelectOneByOne(*expected, pattern, tree.root.get(), recursive, condition, key);
        ASSERT_EQ(flag, expectedFlag) << "seed " << seed;
        ASSERT_TRUE(SameList(*selected, *expected)) << "seed " << seed;
    }
}

// The list filtered into is empty, filled under the same key (in its order),
// under another key or none (not in its order), and may already hold some
// of the elements offered.
void FillBefore(RandomTree& tree, const char* key, QJXMLListElement& a, QJXMLListElement& b) {
    const char* fillKey = tree.Pick(2) ? key : tree.Choose(kKeys);
    int entries = static_cast<int>(tree.Pick(3) ? tree.Pick(tree.nodes.size()) : 0);
    for (int i = 0; i < entries; ++i) {
        QJXMLElement* element = tree.nodes[tree.Pick(tree.nodes.size())];
        a.Add(element, fillKey, 0);
        b.Add(element, fillKey, 0);
    }
}

TEST(OnePassPlacement, FilterListsAsSuccessiveAdds) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        RandomTree tree(seed, SizeFor(seed));
        ListPtr source = NewList();
        for (std::size_t i = 0; i < tree.nodes.size() * 2; ++i) source->Add(tree.nodes[tree.Pick(tree.nodes.size())], nullptr, 0);
        const char* condition = tree.Choose(kFilterConditions);
        const char* key = tree.Choose(kKeys);
        ListPtr filtered = NewList();
        ListPtr expected = NewList();
        FillBefore(tree, key, *filtered, *expected);
        unsigned char flag = filtered->Filter(source.get(), condition, key);
        unsigned char expectedFlag = FilterOneByOne(*expected, source.get(), condition, key);
        ASSERT_EQ(flag, expectedFlag) << "seed " << seed;
        ASSERT_TRUE(SameList(*filtered, *expected)) << "seed " << seed;
    }
}

// Without memory for the one pass, the additions are made one by one: the
// same list whenever the array itself can still grow, and never a crash or
// a leak when nothing more can be had.
TEST(OnePassPlacement, EveryAllocationFailureLeavesASoundList) {
    RandomTree tree(7, 2500);
    ListPtr expected = NewList();
    SelectOneByOne(*expected, "*", tree.root.get(), 1, nullptr, "k DESC");
    long first = qjxml::test::AllocationRequests();
    NewList()->Select("*", tree.root.get(), 1, nullptr, "k DESC");
    long requests = qjxml::test::AllocationRequests() - first;
    for (bool sticky : {false, true}) {
        for (long failing = 1; failing <= requests; ++failing) {
            ListPtr list = NewList();
            long live = qjxml::test::LiveBlocks();
            unsigned char flag;
            {
                qjxml::test::ScopedAllocationFailure failure(failing, sticky);
                flag = list->Select("*", tree.root.get(), 1, nullptr, "k DESC");
            }
            EXPECT_LE(qjxml::test::LiveBlocks(), live + 1) << failing;
            if (!sticky) {
                EXPECT_EQ(flag, 1) << failing;
                EXPECT_TRUE(SameList(*list, *expected)) << failing;
            }
        }
    }
}

// The placement from counts alone, against the examples of equal values.
TEST(OnePassPlacement, PlaceAmongFollowsTheSearch) {
    struct Case {
        int before, notAfter, count, place;
    };
    // b c d d d d e f, adding d: lands after the third d.
    // b d f, adding b: position 0; adding f: the end.
    const Case cases[] = {{2, 6, 8, 5}, {0, 1, 3, 0}, {2, 3, 3, 3}, {0, 0, 0, 0}, {1, 1, 3, 1}, {3, 3, 3, 3}};
    for (const Case& c : cases) EXPECT_EQ(qjxml::PlaceAmong(c.before, c.notAfter, c.count), c.place);
}

}  // namespace
