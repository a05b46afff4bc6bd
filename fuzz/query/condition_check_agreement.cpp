/*
 * Works out a verdict from ClassifyCondition and SplitCondition and holds check_condition to it,
 * first for Select, then for Filter. The first difference, or a missing problem text, prints the
 * condition and aborts, so a failure for Select hides the result for Filter.
 */
#include "condition_check_agreement.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "qjxmlpsr_query_check.hpp"
#include "query/conditions.h"

namespace query_fuzz {
namespace {

using qjxmlpsr::ConditionUse;
using qjxmlpsr::ConditionVerdict;

// What Select (or Filter) does with the condition: the same classification
// and split that both run before they look at an element.
ConditionVerdict LibraryVerdict(const std::string& condition, ConditionUse use) {
    qjxml::ConditionKind kind = qjxml::ClassifyCondition(condition.c_str());
    // Filter takes attribute conditions only: a body text condition that Select accepts is refused
    // here before any split.
    if (use == ConditionUse::filter && kind != qjxml::ConditionAttribute) return ConditionVerdict::refused;
    // Room for a name or value as long as the whole condition, plus its NUL; an empty condition
    // still gets one byte.
    std::vector<char> name(condition.size() + 1, '\0');
    std::vector<char> value(condition.size() + 1, '\0');
    qjxml::ParsedCondition parsed;
    if (qjxml::SplitCondition(condition.c_str(), kind, name.data(), value.data(), &parsed) != 1)
        return ConditionVerdict::refused;
    bool reads = kind == qjxml::ConditionAttribute || kind == qjxml::ConditionBodyText;
    return reads ? ConditionVerdict::accepted : ConditionVerdict::no_condition;
}

void Expect(const std::string& condition, ConditionUse use) {
    qjxmlpsr::ConditionCheck check = qjxmlpsr::check_condition(condition.c_str(), use);
    bool agrees = check.verdict == LibraryVerdict(condition, use);
    // Only accepted may come without a problem text; no_condition needs one just as refused does.
    bool explained = check.verdict == ConditionVerdict::accepted || !check.problem.empty();
    if (agrees && explained) return;
    std::fprintf(stderr, "the check says %d (\"%s\") for %s \"%s\"\n", static_cast<int>(check.verdict),
                 check.problem.c_str(), use == ConditionUse::filter ? "Filter" : "Select", condition.c_str());
    std::abort();
}

}  // namespace

void CheckConditionVerdicts(const std::string& condition) {
    Expect(condition, ConditionUse::select);
    Expect(condition, ConditionUse::filter);
}

}  // namespace query_fuzz
