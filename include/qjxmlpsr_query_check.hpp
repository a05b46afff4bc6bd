// Checks of the strings a query takes, read the way Select and Filter read
// them: the library answers a malformed one only with 0, and takes some
// strings as no condition at all. These say which, and what part is wrong.
#ifndef QJXMLPSR_QUERY_CHECK_HPP
#define QJXMLPSR_QUERY_CHECK_HPP

#include <cstddef>
#include <string>
#include <string_view>

namespace qjxmlpsr {

enum class ConditionUse { select, filter };

enum class ConditionVerdict {
    accepted,      // the library reads it as a condition
    no_condition,  // Select lists as if there were none
    refused,       // the call gives 0 and lists nothing
};

struct ConditionCheck {
    ConditionVerdict verdict;
    // Empty for a condition accepted whole and for null; otherwise what is
    // wrong, also for an accepted one whose tail the library ignores.
    std::string problem;
};

namespace query_detail {

constexpr std::string_view kOperators[] = {"=", ">", "<", ">=", "<=", "<>"};

inline bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

inline bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

inline bool is_operator_byte(char c) { return c == '=' || c == '<' || c == '>'; }

// "*" matches any run only in a pattern without "\".
inline bool is_wildcard(std::string_view pattern) {
    if (contains(pattern, '\\') || pattern.empty()) return false;
    return contains(pattern, '*');
}

// A "'" is allowed in a pattern only beside "\" or "*".
inline bool is_unreadable_pattern(std::string_view pattern) {
    return contains(pattern, '\'') && !contains(pattern, '\\') && !contains(pattern, '*');
}

inline ConditionCheck refused(std::string problem) { return ConditionCheck{ConditionVerdict::refused, problem}; }

// The operator and quoted value that follow "value" or "body.text" in s.
inline ConditionCheck comparison(std::string_view s, std::string_view after, std::string_view name_pattern) {
    std::string_view written = s.substr(0, s.find_first_not_of("=<>"));
    if (written.empty()) return refused("expected an operator (= < > <= >= <>) after \"" + std::string(after) + "\"");
    bool known = false;
    for (std::string_view op : kOperators) known = known || written == op;
    if (!known)
        return refused("unknown operator \"" + std::string(written) + "\" after \"" + std::string(after) +
                       "\": use = < > <= >= <>");
    std::string_view quoted = s.substr(written.size());
    if (!starts_with(quoted, "'")) return refused("missing \"'\" after the operator \"" + std::string(written) + "\"");
    std::size_t closing = quoted.find('\'', 1);
    if (closing == 1) return refused("empty value: nothing between the quotes");
    if (closing == std::string_view::npos) return refused("missing closing \"'\" after the value");
    if (is_unreadable_pattern(name_pattern))
        return refused("the attribute name \"" + std::string(name_pattern) +
                       "\" holds \"'\", allowed only beside \"\\\" or \"*\"");
    if (is_wildcard(name_pattern) && is_wildcard(quoted.substr(1, closing - 1)))
        return refused("the attribute name and the value cannot both be \"*\" patterns");
    if (closing + 1 < quoted.size())
        return ConditionCheck{ConditionVerdict::accepted, "unexpected text after the closing \"'\": \"" +
                                                              std::string(quoted.substr(closing + 1)) +
                                                              "\", which the library ignores"};
    return ConditionCheck{ConditionVerdict::accepted, std::string()};
}

// What follows "attrib.".
inline ConditionCheck attribute(std::string_view rest) {
    if (rest[0] == '.') return refused("empty attribute name: \"attrib.\" is followed by \".\"");
    std::size_t dot = rest.find('.');
    std::string_view name = rest.substr(0, dot);
    if (dot == std::string_view::npos) {
        if (is_unreadable_pattern(name))
            return refused("the attribute name \"" + std::string(name) +
                           "\" holds \"'\", allowed only beside \"\\\" or \"*\"");
        return ConditionCheck{ConditionVerdict::accepted, std::string()};
    }
    std::string_view after = rest.substr(dot + 1);
    if (!starts_with(after, "value") || after.size() == 5 || !is_operator_byte(after[5]))
        return refused("\".\" after the attribute name \"" + std::string(name) +
                       "\" must be followed by \"value\" and an operator, as in attrib." + std::string(name) +
                       ".value='V'");
    return comparison(after.substr(5), "value", name);
}

// Why the library takes text as no condition at all; empty when it reads
// text as an attribute or a body-text condition.
inline std::string why_no_condition(std::string_view text) {
    const std::string begins = "a condition begins with \"attrib.\" or \"body.text\" (letter case matters)";
    if (starts_with(text, "value") && text.size() > 5)
        return is_operator_byte(text[5]) ? "\"value\" stands only after an attribute name, as in attrib.NAME.value='V'"
                                         : begins;
    if (text == "attrib.") return "no attribute name after \"attrib.\"";
    if (text.size() <= 7) return begins;
    if (starts_with(text, "body.text") && (text.size() == 9 || !is_operator_byte(text[9])))
        return "expected an operator (= < > <= >= <>) after \"body.text\"";
    if (starts_with(text, "body.text")) return "";
    return starts_with(text, "attrib.") ? "" : begins;
}

}  // namespace query_detail

// How Select (use select) or Filter (use filter) reads condition; null is no
// condition for Select, and refused by Filter.
inline ConditionCheck check_condition(const char* condition, ConditionUse use) {
    using namespace query_detail;
    bool filter = use == ConditionUse::filter;
    if (!condition) {
        if (filter) return refused("Filter needs a condition");
        return ConditionCheck{ConditionVerdict::no_condition, std::string()};
    }
    std::string_view text(condition);
    std::string none = why_no_condition(text);
    if (!none.empty() && filter) return refused("Filter takes attribute conditions only: " + none);
    if (!none.empty())
        return ConditionCheck{ConditionVerdict::no_condition, "the library takes this as no condition at all: " + none};
    if (starts_with(text, "attrib.")) return attribute(text.substr(7));
    if (filter) return refused("Filter takes attribute conditions only; body.text works with Select");
    return comparison(text.substr(9), "body.text", std::string_view());
}

// Empty when Select can match a name against pattern; otherwise why not.
inline std::string pattern_problem(std::string_view pattern) {
    if (query_detail::is_unreadable_pattern(pattern))
        return "the pattern \"" + std::string(pattern) + "\" holds \"'\", allowed only beside \"\\\" or \"*\"";
    return std::string();
}

// Empty when sort_key names an attribute, optionally followed by exactly
// " DESC"; otherwise why the key cannot order a list as meant. The library
// takes any other key as the name of an attribute.
inline std::string sort_key_problem(std::string_view sort_key) {
    constexpr std::string_view kDescending = " DESC";
    if (sort_key.empty()) return std::string();
    std::string_view name = sort_key;
    if (sort_key.size() > kDescending.size() && sort_key.substr(sort_key.size() - kDescending.size()) == kDescending)
        name = sort_key.substr(0, sort_key.size() - kDescending.size());
    if (name.empty() || sort_key == kDescending) return "no attribute name before \" DESC\"";
    std::size_t odd = name.find_first_of(" \t\n\r=;>'/\"");
    if (odd == std::string_view::npos) return std::string();
    if (name[odd] == ' ' && odd + 1 < name.size())
        return "\"" + std::string(sort_key) + "\" is read as the attribute name \"" + std::string(name) +
               "\", which no attribute has: only \" DESC\" (one space, upper case) makes the order descending";
    return "\"" + std::string(sort_key) + "\" is read as the attribute name \"" + std::string(name) +
           "\", which no attribute has: names hold no white space, = ; > ' / or \"";
}

}  // namespace qjxmlpsr

#endif
