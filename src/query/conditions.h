// The condition language of the queries: "attrib.NAME", "attrib.NAME.value"
// or "body.text" followed by an operator and a quoted value pattern. Parsing
// and testing keep no state and change nothing.
#pragma once

#include "qjxmlpsr.h"
#include "query/patterns.h"
#include "query/work_buffer.h"

namespace qjxml {

enum ConditionKind {
    ConditionAttribute = 0,
    ConditionBodyText = 1,
    ConditionValue = 2,
    ConditionNone = 3,
};

enum QueryOperator {
    OpEqual = 0,
    OpGreater = 1,
    OpLess = 2,
    OpGreaterOrEqual = 3,
    OpLessOrEqual = 4,
    OpNotEqual = 5,
    OpInvalid = 6,
};

// A condition split into its parts; the patterns point into work strings
// that the caller owns. The operator means nothing without a value pattern.
struct ParsedCondition {
    ConditionKind kind;
    const char* namePattern;   // empty when there is none
    const char* valuePattern;  // empty when there is none
    QueryOperator op;
    PatternKind nameKind;
    PatternKind valueKind;
};

ConditionKind ClassifyCondition(const char* condition);

// text: what follows "value" or "body.text".
QueryOperator ParseOperator(const char* text);

// kind must be ClassifyCondition(condition); nameWork and valueWork each
// hold at least the condition's length plus one byte. 1 and the parts in
// parsed, or 0 when the condition is malformed.
unsigned char SplitCondition(const char* condition, ConditionKind kind, char* nameWork, char* valueWork,
                             ParsedCondition* parsed);

// SplitCondition with both work strings taken from work; 0 also when there
// is no memory for them.
unsigned char SplitQueryCondition(const char* condition, ConditionKind kind, WorkBuffer& work, ParsedCondition* parsed);

// Whether the operator holds for a comparison result (-1, 0, 1, or 2 for a
// missing value).
unsigned char TestOperator(QueryOperator op, int comparison);

unsigned char TestValue(const char* pattern, const char* value, QueryOperator op, PatternKind kind);

// Tests one attribute, by its name and value (null when it has none),
// against the condition.
unsigned char TestAttribute(const char* name, const char* value, const ParsedCondition& condition);

// element must not be null.
unsigned char SatisfiesCondition(const QJXMLElement* element, const ParsedCondition& condition);

}  // namespace qjxml
