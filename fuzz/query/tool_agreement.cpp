/*
 * Asks the tool's condition_problem first and the library's split second, once for where and once
 * for filter. A condition the tool accepts but the library does not split is printed and aborts
 * the run.
 */
#include "tool_agreement.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "condition_syntax.h"
#include "query/conditions.h"

namespace query_fuzz {
namespace {

bool LibrarySplits(const std::string& condition, bool forFilter) {
    qjxml::ConditionKind kind = qjxml::ClassifyCondition(condition.c_str());
    // Body text passes for where only; every other kind except attribute fails before the split.
    if (kind != qjxml::ConditionAttribute && (forFilter || kind != qjxml::ConditionBodyText)) return false;
    std::vector<char> name(condition.size() + 1, '\0');
    std::vector<char> value(condition.size() + 1, '\0');
    qjxml::ParsedCondition parsed;
    return qjxml::SplitCondition(condition.c_str(), kind, name.data(), value.data(), &parsed) == 1;
}

void Expect(const std::string& condition, qjxml_tool::ConditionUse use) {
    // The check is one-sided: a condition the tool reports a problem for passes, even if the
    // library would split it.
    if (!qjxml_tool::condition_problem(condition, use).empty()) return;
    if (LibrarySplits(condition, use == qjxml_tool::ConditionUse::filter)) return;
    std::fprintf(stderr, "the tool accepts a condition the library refuses: %s\n", condition.c_str());
    std::abort();
}

}  // namespace

void CheckToolAcceptsOnlyWhatSplits(const std::string& condition) {
    Expect(condition, qjxml_tool::ConditionUse::where);
    Expect(condition, qjxml_tool::ConditionUse::filter);
}

}  // namespace query_fuzz
