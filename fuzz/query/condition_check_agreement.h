// The condition check of qjxmlpsr_query_check.hpp, which the command-line
// tool and hosts use, must say what the library does with every condition.
#pragma once

#include <string>

namespace query_fuzz {

// Aborts when the check's verdict on condition, for Select or for Filter,
// differs from how the library splits it, or when it names no problem for
// a condition the library does not read whole.
void CheckConditionVerdicts(const std::string& condition);

}  // namespace query_fuzz
