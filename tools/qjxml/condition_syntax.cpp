/*
 * Finds the first part of a query string that breaks the condition or pattern syntax and describes
 * it in words; an empty string means no problem was found. A condition is split from left to
 * right: its prefix picks the attribute or the body-text branch, and both end in the same check of
 * operator and quoted value. The functions keep no state and work on views of the caller's text,
 * copying only into messages.
 */
#include "condition_syntax.h"

namespace qjxml_tool {
namespace {

constexpr std::string_view kOperators[] = {"=", ">", "<", ">=", "<=", "<>"};

// A text shorter than the prefix compares unequal, as substr cuts the length to what is there.
bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// "*" matches any run only in a pattern without "\".
bool is_wildcard(std::string_view pattern) { return contains(pattern, '*') && !contains(pattern, '\\'); }

bool is_known_operator(std::string_view written) {
    for (std::string_view known : kOperators)
        if (written == known) return true;
    return false;
}

// The operator and quoted value that follow "value" or "body.text" in s.
std::string comparison_problem(std::string_view s, std::string_view after, std::string_view name_pattern) {
    // The whole run of operator characters is taken, so "=>" is refused as unknown and not read as
    // "=" with a stray ">".
    std::string_view written = s.substr(0, s.find_first_not_of("=<>"));
    if (written.empty()) return "expected an operator (= < > <= >= <>) after \"" + std::string(after) + "\"";
    if (!is_known_operator(written))
        return "unknown operator \"" + std::string(written) + "\" after \"" + std::string(after) +
               "\": use = < > <= >= <>";
    std::string_view quoted = s.substr(written.size());
    if (!starts_with(quoted, "'")) return "missing \"'\" after the operator \"" + std::string(written) + "\"";
    // The search starts behind the opening quote. For 'V' it finds index 2; index 1 means that
    // nothing stands between the quotes.
    std::size_t closing = quoted.find('\'', 1);
    if (closing == std::string_view::npos) return "missing closing \"'\" after the value";
    if (closing == 1) return "empty value: nothing between the quotes";
    if (closing + 1 < quoted.size())
        return "unexpected text after the closing \"'\": \"" + std::string(quoted.substr(closing + 1)) + "\"";
    // For body text the name pattern is empty and never a wildcard, so this applies to attributes
    // alone.
    if (is_wildcard(name_pattern) && is_wildcard(quoted.substr(1, closing - 1)))
        return "the attribute name and the value cannot both be \"*\" patterns";
    return std::string();
}

std::string attribute_problem(std::string_view rest) {
    if (rest.empty()) return "no attribute name after \"attrib.\"";
    if (rest[0] == '.') return "empty attribute name: \"attrib.\" is followed by \".\"";
    std::size_t dot = rest.find('.');
    std::string_view name = rest.substr(0, dot);
    if (contains(name, '\'') && !contains(name, '\\') && !contains(name, '*'))
        return "the attribute name \"" + std::string(name) + "\" holds \"'\", allowed only beside \"\\\" or \"*\"";
    // A name without a dot is complete: it asks whether the attribute exists.
    if (dot == std::string_view::npos) return std::string();
    std::string_view after = rest.substr(dot + 1);
    if (!starts_with(after, "value"))
        return "\".\" after the attribute name \"" + std::string(name) +
               "\" must be followed by \"value\" and an operator, as in attrib." + std::string(name) + ".value='V'";
    return comparison_problem(after.substr(5), "value", name);
}

}  // namespace

std::string condition_problem(std::string_view condition, ConditionUse use) {
    // The numbers cut off are the prefix lengths, 7 for "attrib." and 9 for "body.text".
    if (starts_with(condition, "attrib.")) return attribute_problem(condition.substr(7));
    if (starts_with(condition, "body.text")) {
        if (use == ConditionUse::filter) return "--filter takes attribute conditions only; use body.text with --where";
        return comparison_problem(condition.substr(9), "body.text", std::string_view());
    }
    if (starts_with(condition, "value"))
        return "\"value\" stands only after an attribute name, as in attrib.NAME.value='V'";
    return "a condition begins with \"attrib.\" or \"body.text\" (letter case matters)";
}

std::string pattern_problem(std::string_view pattern) {
    if (contains(pattern, '\'') && !contains(pattern, '\\') && !contains(pattern, '*'))
        return "the pattern \"" + std::string(pattern) + "\" holds \"'\", allowed only beside \"\\\" or \"*\"";
    return std::string();
}

}  // namespace qjxml_tool
