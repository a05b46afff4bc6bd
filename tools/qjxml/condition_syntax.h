// The query strings checked before they reach the library, which answers a
// malformed one only with 0: here the tool finds the part it cannot read.
#pragma once

#include <string>
#include <string_view>

namespace qjxml_tool {

enum class ConditionUse { where, filter };

// Empty when the library reads condition as an attribute condition (and, for
// --where, a body-text condition); otherwise what is wrong with it.
std::string condition_problem(std::string_view condition, ConditionUse use);

// Empty when the name pattern can match a name; otherwise why it cannot.
std::string pattern_problem(std::string_view pattern);

}  // namespace qjxml_tool
