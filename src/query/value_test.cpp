#include "query/value_test.h"

#include "platform/codepage.h"

namespace qjxml {

bool TestOperator(QueryOperator op, int comparison) {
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
            return false;
    }
}

bool TestValue(const char* pattern, const char* value, QueryOperator op, PatternKind kind) {
    switch (kind) {
        // An escaped wildcard value pattern is matched like a wildcard one:
        // "=" matches it with its escapes and stars, no other operator holds.
        case PatternWildcard:
        case PatternEscapedWildcard:
            return op == OpEqual && MatchPattern(pattern, value, kind);
        case PatternEscaped:
            return op == OpEqual ? MatchPattern(pattern, value, kind)
                                 : TestOperator(op, CompareEscaped(pattern, value));
        case PatternPlain:
            return value && TestOperator(op, codepage::Compare(value, pattern));
        default:
            return false;
    }
}

}  // namespace qjxml
