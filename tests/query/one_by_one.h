// Select and Filter as successive Add calls, one per match in visiting
// order: what the one-pass placement of the library must reproduce pointer
// for pointer, with the same flag and capacity. Shared by the property test
// and the query fuzz target.
#pragma once

#include "qjxmlpsr.h"
#include "query/conditions.h"
#include "query/patterns.h"
#include "reference_condition.h"

namespace query_test {

// What one walk carries: the query, fixed throughout, and the result of the latest Add, which
// becomes the flag. A later refusal therefore overwrites an earlier 1.
struct OneByOneVisit {
    QJXMLListElement& list;
    const char* pattern;
    qjxml::PatternKind patternKind;
    const qjxml::ParsedCondition& condition;
    const char* key;
    unsigned char lastAddResult;
};

// A child that fails the pattern or the condition leaves lastAddResult alone. The kinds
// ConditionNone and ConditionValue let through whatever the pattern matched, without an
// evaluation.
inline void OfferOneByOne(QJXMLElement* child, const char* name, OneByOneVisit& visit) {
    if (!qjxml::MatchPattern(visit.pattern, name, visit.patternKind)) return;
    qjxml::ConditionKind kind = visit.condition.kind;
    bool unconditional = kind == qjxml::ConditionNone || kind == qjxml::ConditionValue;
    if (unconditional || ReferenceSatisfies(child, visit.condition)) {
        visit.lastAddResult = visit.list.Add(child, visit.key, 0);
    }
}

// Visits a parent before its children, depth first. A nameless child ends its own level only: its
// subtree and later siblings are skipped, while the caller goes on with its next element.
inline void DescendOneByOne(QJXMLElement* element, OneByOneVisit& visit) {
    for (int i = 0; i < element->GetChildCount(); ++i) {
        QJXMLElement* child = element->GetChild(i);
        const char* name = child->GetName();
        if (!name) return;
        OfferOneByOne(child, name, visit);
        DescendOneByOne(child, visit);
    }
}

inline unsigned char SelectOneByOne(QJXMLListElement& list, const char* pattern, QJXMLElement* root,
                                    unsigned char recursive, const char* condition, const char* key) {
    if (!pattern) return 0;
    // A null pattern leaves the old entries in place; a condition that cannot be split, or a null
    // root, is found out after this line and leaves the list empty.
    list.Clear();
    qjxml::WorkBuffer work;
    qjxml::ParsedCondition parsed;
    if (!qjxml::SplitQueryCondition(condition, qjxml::ClassifyCondition(condition), work, &parsed)) return 0;
    if (!root) return 0;
    int children = root->GetChildCount();
    // A childless root is itself the candidate, tested on the condition alone; the pattern is not
    // looked at.
    if (children == 0) return ReferenceSatisfies(root, parsed) ? list.Add(root, key, 0) : 0;
    OneByOneVisit visit = {list, pattern, qjxml::ClassifyPattern(pattern), parsed, key, 0};
    for (int i = 0; i < children; ++i) {
        QJXMLElement* child = root->GetChild(i);
        const char* name = child->GetName();
        // Unlike a nameless element deeper down, one at this level ends the whole walk with 0,
        // keeping what was added.
        if (!name) return 0;
        OfferOneByOne(child, name, visit);
        if (recursive) DescendOneByOne(child, visit);
    }
    return visit.lastAddResult;
}

inline unsigned char FilterOneByOne(QJXMLListElement& list, const QJXMLListElement* source, const char* condition,
                                    const char* key) {
    qjxml::ConditionKind kind = qjxml::ClassifyCondition(condition);
    if (!condition || kind != qjxml::ConditionAttribute) return 0;
    qjxml::WorkBuffer work;
    qjxml::ParsedCondition parsed;
    if (!qjxml::SplitQueryCondition(condition, kind, work, &parsed) || !source) return 0;
    unsigned char lastAddResult = 0;
    // Counted once, so that additions cannot lengthen the loop when source is the list itself.
    int offered = source->GetCount();
    for (int i = 0; i < offered; ++i) {
        QJXMLElement* element = source->GetAt(i);
        // The last argument, 1, has Add refuse an element already listed, and that refusal sets
        // the flag to 0.
        if (element && ReferenceSatisfies(element, parsed)) lastAddResult = list.Add(element, key, 1);
    }
    return lastAddResult;
}

inline bool SameList(const QJXMLListElement& a, const QJXMLListElement& b) {
    // Capacity is compared too, so equal pointers in an array of another size do not pass.
    if (a.count != b.count || a.capacity != b.capacity) return false;
    for (int i = 0; i < a.count; ++i) {
        if (a.items[i] != b.items[i]) return false;
    }
    return true;
}

}  // namespace query_test
