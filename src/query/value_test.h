// The value tests of the conditions: a value (an attribute's, or an
// element's text) against a value pattern by one of the six operators.
#pragma once

#include "query/conditions.h"
#include "query/patterns.h"

namespace qjxml {

// Whether the operator holds for a comparison result (-1, 0, 1, or 2 for a
// missing value).
bool TestOperator(QueryOperator op, int comparison);

// value may be null: a missing value.
bool TestValue(const char* pattern, const char* value, QueryOperator op, PatternKind kind);

}  // namespace qjxml
