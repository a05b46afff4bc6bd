// The condition rules as the query language documents them, read plainly
// from the element and its attribute chain, with nothing made ready ahead:
// the reference that the library's matcher and its one-pass Select are
// compared with. Patterns and value tests are the library's own, which
// their tests check by table.
#pragma once

#include <string>

#include "qjxmlpsr.h"
#include "query/conditions.h"
#include "query/patterns.h"
#include "query/value_test.h"

namespace query_test {

// "attrib.NAME" holds for an element with an attribute whose name matches
// NAME, "attrib.*" for every element; with ".value OP 'V'" that attribute
// must also have a value that compares with V by OP. The chain is read up
// to its first attribute without a name.
inline bool ReferenceAttributeHolds(const QJXMLElement* element, const qjxml::ParsedCondition& condition) {
    bool hasValuePart = condition.valuePattern[0] != '\0';
    if (!hasValuePart && std::string(condition.namePattern) == "*") return true;
    for (const QJXMLAttribute* at = element->tag ? element->tag->attributes : nullptr; at && at->name; at = at->next) {
        if (!qjxml::MatchPattern(condition.namePattern, at->name, condition.nameKind)) continue;
        if (!hasValuePart) return true;
        if (at->value && qjxml::TestValue(condition.valuePattern, at->value, condition.op, condition.valueKind)) {
            return true;
        }
    }
    return false;
}

// Whether the element satisfies the condition. A condition of no known form
// is satisfied by no element: Select's "as no condition at all" is its own
// rule for the children it visits, not this one.
inline bool ReferenceSatisfies(const QJXMLElement* element, const qjxml::ParsedCondition& condition) {
    switch (condition.kind) {
        case qjxml::ConditionAttribute:
            return ReferenceAttributeHolds(element, condition);
        case qjxml::ConditionBodyText:
            return std::string(condition.valuePattern) == "*" ||
                   qjxml::TestValue(condition.valuePattern, element->text, condition.op, condition.valueKind);
        default:
            return false;
    }
}

}  // namespace query_test
