// The condition language of the queries: "attrib.NAME", "attrib.NAME.value"
// or "body.text" followed by an operator and a quoted value pattern. Parsing
// keeps no state and changes nothing.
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
// hold at least the condition's length plus one byte. True and the parts in
// parsed, or false when the condition is malformed.
bool SplitCondition(const char* condition, ConditionKind kind, char* nameWork, char* valueWork,
                    ParsedCondition* parsed);

// SplitCondition with both work strings taken from work; false also when
// there is no memory for them.
bool SplitQueryCondition(const char* condition, ConditionKind kind, WorkBuffer& work, ParsedCondition* parsed);

}  // namespace qjxml
