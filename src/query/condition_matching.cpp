// Testing one element against a parsed condition, nothing cached between
// elements. Attributes are read in one walk along the chain, so a condition
// costs time linear in the attributes it reads.
#include "platform/codepage.h"
#include "query/conditions.h"

namespace qjxml {

namespace {

bool HasValuePart(const ParsedCondition& condition) { return condition.valuePattern[0] != '\0'; }

bool IsLoneStar(const char* pattern) { return codepage::Compare(pattern, "*") == 0; }

unsigned char SatisfiesAttributeCondition(const QJXMLElement* element, const ParsedCondition& condition) {
    if (IsLoneStar(condition.namePattern) && !HasValuePart(condition)) return 1;
    // A wildcard name with a value part ("attrib.a*.value='b'") tests the
    // value of every attribute whose name matches, as the other kinds of
    // name do: a query for some attribute a... whose value is b.
    // The walk ends at the chain's end or at an attribute without a name.
    for (const QJXMLAttribute* at = element->tag ? element->tag->attributes : nullptr; at && at->name; at = at->next) {
        if (TestAttribute(at->name, at->value, condition)) return 1;
    }
    return 0;
}

unsigned char SatisfiesBodyTextCondition(const QJXMLElement* element, const ParsedCondition& condition) {
    if (IsLoneStar(condition.valuePattern)) return 1;
    return TestValue(condition.valuePattern, element->text, condition.op, condition.valueKind);
}

}  // namespace

unsigned char TestOperator(QueryOperator op, int comparison) {
    switch (op) {
        case OpEqual:
            return comparison == 0;
        case OpGreater:
            return comparison == 1;
        case OpLess:
            return comparison == -1;
        case OpGreaterOrEqual:
            return comparison != -1;
        case OpLessOrEqual:
            return comparison != 1;
        case OpNotEqual:
            return comparison != 0;
        default:
            return 0;
    }
}

unsigned char TestValue(const char* pattern, const char* value, QueryOperator op, PatternKind kind) {
    switch (kind) {
        // An escaped wildcard value pattern is matched like a wildcard one:
        // "=" matches it with its escapes and stars, no other operator holds.
        case PatternWildcard:
        case PatternEscapedWildcard:
            return op == OpEqual ? MatchPattern(pattern, value, kind) : 0;
        case PatternEscaped:
            return op == OpEqual ? MatchPattern(pattern, value, kind)
                                 : TestOperator(op, CompareEscaped(pattern, value));
        case PatternPlain:
            return value ? TestOperator(op, codepage::Compare(value, pattern)) : 0;
        default:
            return 0;
    }
}

unsigned char TestAttribute(const char* name, const char* value, const ParsedCondition& condition) {
    if (!MatchPattern(condition.namePattern, name, condition.nameKind)) return 0;
    if (!HasValuePart(condition)) return 1;
    if (!value) return 0;
    return TestValue(condition.valuePattern, value, condition.op, condition.valueKind);
}

unsigned char SatisfiesCondition(const QJXMLElement* element, const ParsedCondition& condition) {
    switch (condition.kind) {
        case ConditionAttribute:
            return SatisfiesAttributeCondition(element, condition);
        case ConditionBodyText:
            return SatisfiesBodyTextCondition(element, condition);
        default:
            return 0;
    }
}

}  // namespace qjxml
