// The name pattern and the condition of one Select, made ready once for the
// many elements that the call tests. Exact equality is byte equality in
// every code page (a double-byte character equals only the same two bytes),
// so a lone "*" and the equality tests of plain patterns need no code page;
// every other test goes through the general matching.
#pragma once

#include <cstdint>

#include "qjxmlpsr.h"
#include "query/conditions.h"
#include "query/patterns.h"

namespace qjxml {

inline bool SameBytes(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b) {
        if (*a == '\0') return true;
    }
    return false;
}

inline bool IsLoneStarBytes(const char* pattern) { return pattern[0] == '*' && pattern[1] == '\0'; }

// Asks the processor for the memory 8 KiB past a block: a hint that reads
// nothing and cannot fault. A parsed tree takes its blocks from pages in
// document order, so what a walk along attribute chains reaches next lies
// ahead in memory, and fetching it early lets the walk stream instead of
// waiting at each link (on 16 MB of elements with 11 attributes each, a
// select took 4 to 6 ms instead of 5 to 19).
inline void FetchAhead(const void* block) {
#if defined(__GNUC__)
    constexpr std::uintptr_t kDistance = 8192;
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(block) + kDistance));
#else
    (void)block;
#endif
}

// MatchPattern with one pattern (not null) for many subjects.
class PreparedPattern {
public:
    PreparedPattern(const char* pattern, PatternKind kind)
        : pattern(pattern),
          kind(kind),
          way(IsLoneStarBytes(pattern) ? Any : kind == PatternPlain ? Plain : General) {}

    bool Matches(const char* subject) const {
        if (!subject) return false;
        if (way == Any) return true;
        if (way == Plain) return SameBytes(pattern, subject);
        return MatchPattern(pattern, subject, kind) != 0;
    }

private:
    enum Way { Any, Plain, General };
    const char* pattern;
    PatternKind kind;
    Way way;
};

// TestValue with one pattern, operator and kind for many values.
class PreparedValueTest {
public:
    explicit PreparedValueTest(const ParsedCondition& condition)
        : pattern(condition.valuePattern), op(condition.op), kind(condition.valueKind), way(WayOf(condition)) {}

    bool Holds(const char* value) const {
        if (way == PlainEqual) return value && SameBytes(value, pattern);
        if (way == PlainNotEqual) return value && !SameBytes(value, pattern);
        return TestValue(pattern, value, op, kind) != 0;
    }

private:
    enum Way { PlainEqual, PlainNotEqual, General };
    static Way WayOf(const ParsedCondition& condition) {
        if (condition.valueKind != PatternPlain) return General;
        if (condition.op == OpEqual) return PlainEqual;
        return condition.op == OpNotEqual ? PlainNotEqual : General;
    }
    const char* pattern;
    QueryOperator op;
    PatternKind kind;
    Way way;
};

// Whether Select lists an element whose name matched: unrecognised
// conditions and a lone "value" comparison admit every element, as do the
// conditions that hold whatever the element is.
class PreparedCondition {
public:
    explicit PreparedCondition(const ParsedCondition& condition)
        : name(condition.namePattern, condition.nameKind),
          value(condition),
          hasValuePart(condition.valuePattern[0] != '\0'),
          way(WayOf(condition)) {}

    bool Admits(const QJXMLElement* element) const {
        if (way == All) return true;
        if (way == BodyText) return value.Holds(element->text);
        return AnAttributeMatches(element);
    }

private:
    enum Way { All, Attributes, BodyText };
    static Way WayOf(const ParsedCondition& condition) {
        switch (condition.kind) {
            case ConditionAttribute:
                return IsLoneStarBytes(condition.namePattern) && condition.valuePattern[0] == '\0' ? All : Attributes;
            case ConditionBodyText:
                return IsLoneStarBytes(condition.valuePattern) ? All : BodyText;
            default:
                return All;
        }
    }

    // The walk ends at the chain's end or at an attribute without a name; an
    // attribute without a value fails a value part.
    bool AnAttributeMatches(const QJXMLElement* element) const {
        for (const QJXMLAttribute* at = element->tag ? element->tag->attributes : nullptr; at && at->name;
             at = at->next) {
            FetchAhead(at);
            if (name.Matches(at->name) && (!hasValuePart || (at->value && value.Holds(at->value)))) return true;
        }
        return false;
    }

    PreparedPattern name;
    PreparedValueTest value;
    bool hasValuePart;
    Way way;
};

}  // namespace qjxml
