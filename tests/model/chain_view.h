// Builds attribute chains from tables and reads them back, keeping a null
// block apart from an empty string.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "qjxmlpsr.h"

namespace qjxml::test {

// One name/value pair; null stands for a missing block.
struct Pair {
    const char* name;
    const char* value;
};

inline std::string Show(const char* s) { return s ? "'" + std::string(s) + "'" : "null"; }

inline void PrintTo(const Pair& pair, std::ostream* os) { *os << Show(pair.name) << "=" << Show(pair.value); }

inline bool SameText(const char* a, const char* b) { return (!a && !b) || (a && b && std::strcmp(a, b) == 0); }

// Setting a pair on a chain (or on a tag holding it): the chain before, the
// pair, the result and the chain after.
struct SetPairCase {
    const char* title;
    std::vector<Pair> chain;
    const char* name;
    const char* value;
    unsigned char result;
    std::vector<Pair> after;
};

inline void PrintTo(const SetPairCase& c, std::ostream* os) { *os << c.title; }

// A host-owned chain holding the pairs in order (a lone empty attribute for
// no pairs).
inline QJXMLAttribute* MakeChain(const std::vector<Pair>& pairs) {
    QJXMLAttribute* first = CreateQJXMLAttribute();
    QJXMLAttribute* last = first;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) last = last->AppendNew();
        last->SetName(pairs[i].name);
        last->SetValue(pairs[i].value);
    }
    return first;
}

inline std::vector<QJXMLAttribute*> Members(const QJXMLAttribute* first) {
    std::vector<QJXMLAttribute*> members;
    for (QJXMLAttribute* at = const_cast<QJXMLAttribute*>(first); at; at = at->GetNext()) members.push_back(at);
    return members;
}

// Checks names, values and their lengths against the expected pairs.
inline void ExpectChain(const QJXMLAttribute* first, const std::vector<Pair>& expected) {
    std::vector<QJXMLAttribute*> members = Members(first);
    ASSERT_EQ(members.size(), expected.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(i);
        const QJXMLAttribute& at = *members[i];
        EXPECT_PRED2(SameText, at.GetName(), expected[i].name) << Show(at.GetName());
        EXPECT_PRED2(SameText, at.GetValue(), expected[i].value) << Show(at.GetValue());
        EXPECT_EQ(at.nameLen, at.name ? static_cast<int>(std::strlen(at.name)) : 0);
        EXPECT_EQ(at.valueLen, at.value ? static_cast<int>(std::strlen(at.value)) : 0);
    }
}

}  // namespace qjxml::test
