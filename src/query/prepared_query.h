// The name pattern and the condition of one Select or Filter, made ready
// once for the many elements that the call tests: the one matcher of the
// queries. Exact equality is byte equality in every code page (a double-byte
// character equals only the same two bytes), so a lone "*" and the equality
// tests of plain patterns need no code page; every other test goes through
// the general matching.
#pragma once

#include <cstdint>
#include <cstring>

#include "model/own_class.h"
#include "platform/inlining.h"
#include "platform/prefetch.h"
#include "platform/short_runs.h"
#include "qjxmlpsr.h"
#include "query/conditions.h"
#include "query/patterns.h"
#include "query/value_test.h"

namespace qjxml {

inline bool SameBytes(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b) {
        if (*a == '\0') return true;
    }
    return false;
}

// A parsed tree takes its blocks from pages in document order, so what a
// walk along attribute chains reaches next lies ahead in memory, and
// fetching it early lets the walk stream instead of waiting at each link.
// On 16 MB of elements with 11 attributes each, a select took (fastest of
// 40, median of six passes) 4.2 ms without the fetch and 3.9, 3.7, 3.0, 3.3
// and 3.1 ms fetching 2, 4, 8, 16 and 32 KiB ahead; 8 KiB is also half a
// page, so the fetch mostly stays within the page being read or the next.
constexpr std::size_t kAttributeFetchDistance = 8192;

// A pattern's bytes, the one copy of them its prepared test keeps, and
// their equality for many subjects already known to be as long as it and
// followed by a NUL, as the library's own names and values are (a plain
// pattern's test). Its first two bytes (its NUL the second when it has one
// byte) are kept as a number, so most subjects that differ are told apart
// by one load and compare, and a pattern of up to two bytes needs no more.
class PreparedRun {
public:
    PreparedRun(const char* bytes, std::size_t length) : bytes(bytes), length(length), head(HeadOf(bytes, length)) {}

    const char* Bytes() const { return bytes; }
    std::size_t Length() const { return length; }

    // subject: Length() bytes, then a NUL; only for a pattern not empty.
    QJXML_ALWAYS_INLINE bool Equals(const char* subject) const {
        return Head(subject) == head && (length <= 2 || SameRun(subject + 2, bytes + 2, length - 2));
    }

private:
    static std::uint16_t Head(const char* at) {
        std::uint16_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    static std::uint16_t HeadOf(const char* bytes, std::size_t length) { return length == 0 ? 0 : Head(bytes); }

    const char* bytes;
    std::size_t length;
    std::uint16_t head;
};

// MatchPattern with one pattern (not null) for many subjects.
class PreparedPattern {
public:
    // How subjects are matched: the lone star matches all, a plain pattern
    // not empty by equality, every other through the general matching (the
    // empty one is rare, and equality tests need not tell it apart).
    enum Way { Any, Plain, General };

    PreparedPattern(const char* pattern, PatternKind kind)
        : run(pattern, std::strlen(pattern)),
          kind(kind),
          way(IsLoneStar(pattern) ? Any : kind == PatternPlain && pattern[0] != '\0' ? Plain : General) {}

    Way GetWay() const { return way; }

    bool Matches(const char* subject) const {
        if (!subject) return false;
        if (way == Any) return true;
        if (way == Plain) return SameBytes(run.Bytes(), subject);
        return MatchPattern(run.Bytes(), subject, kind);
    }

    // subject: a name of the library's own, whose length is kept beside it
    // and which holds no NUL, so a plain pattern of another length is told
    // apart without reading the name; it is null only with length 0.
    bool Matches(const char* subject, int subjectLength) const {
        switch (way) {
            case Any:
                return MatchesAs<Any>(subject, subjectLength);
            case Plain:
                return MatchesAs<Plain>(subject, subjectLength);
            default:
                return MatchesAs<General>(subject, subjectLength);
        }
    }

    // The same, for a walk that chose the way once: known is GetWay().
    template <Way known>
    QJXML_ALWAYS_INLINE bool MatchesAs(const char* subject, int subjectLength) const {
        if constexpr (known == Any) {
            return subject != nullptr;
        } else if constexpr (known == Plain) {
            return static_cast<std::size_t>(subjectLength) == run.Length() && run.Equals(subject);
        } else {
            return subject && MatchPattern(run.Bytes(), subject, kind);
        }
    }

private:
    PreparedRun run;
    PatternKind kind;
    Way way;
};

// TestValue with one pattern, operator and kind for many values.
class PreparedValueTest {
public:
    explicit PreparedValueTest(const ParsedCondition& condition)
        : run(condition.valuePattern, std::strlen(condition.valuePattern)),
          op(condition.op),
          kind(condition.valueKind),
          way(WayOf(condition)) {}

    bool Holds(const char* value) const {
        if (way == PlainEqual) return Equals(value);
        if (way == PlainNotEqual) return value && !SameBytes(value, run.Bytes());
        return TestValue(run.Bytes(), value, op, kind);
    }

    // A plain pattern, not empty, under "=".
    bool IsPlainEquality() const { return way == PlainEqual && run.Length() != 0; }

    // The test of a plain pattern under "=", inline for the walks that chose
    // it once.
    QJXML_ALWAYS_INLINE bool Equals(const char* value) const { return value && SameBytes(value, run.Bytes()); }

    // Equals for an attribute's value of the library's own: its length is
    // kept beside it with a NUL there, and none is longer than the string
    // it holds, so a value equals the pattern when its bytes up to the
    // pattern's length do and a NUL follows them. Only for IsPlainEquality:
    // a value as long as that pattern is not null.
    QJXML_ALWAYS_INLINE bool EqualsOwn(const char* value, int valueLength) const {
        std::size_t length = run.Length();
        if (static_cast<std::size_t>(valueLength) == length) return run.Equals(value);
        return valueLength > 0 && static_cast<std::size_t>(valueLength) > length && value[length] == '\0' &&
               run.Equals(value);
    }

private:
    enum Way { PlainEqual, PlainNotEqual, General };
    static Way WayOf(const ParsedCondition& condition) {
        if (condition.valueKind != PatternPlain) return General;
        if (condition.op == OpEqual) return PlainEqual;
        return condition.op == OpNotEqual ? PlainNotEqual : General;
    }
    PreparedRun run;
    QueryOperator op;
    PatternKind kind;
    Way way;
};

// What a condition of no known form ("foo", a lone "value" comparison, or
// none at all) admits. Select takes it for no condition among the children
// it visits; a childless root and Filter take it for a condition that no
// element satisfies (Filter refuses such a condition before it tests any).
enum class UnknownCondition { AdmitsAll, AdmitsNone };

// Whether an element satisfies the condition; "attrib.*" and
// "body.text='*'" hold for every element.
class PreparedCondition {
public:
    PreparedCondition(const ParsedCondition& condition, UnknownCondition unknown)
        : name(condition.namePattern, condition.nameKind),
          value(condition),
          hasValuePart(condition.valuePattern[0] != '\0'),
          way(WayOf(condition, unknown)) {}

    // How a walk tests the elements of the library's own, chosen once per
    // call: every one admitted, an attribute of a plain name whose value
    // equals a plain pattern (the common query), or the general test.
    enum OwnTest { OwnAll, OwnPlainPair, OwnGeneral };

    OwnTest GetOwnTest() const {
        if (way == All) return OwnAll;
        bool plainPair = way == Attributes && name.GetWay() == PreparedPattern::Plain && hasValuePart &&
                         value.IsPlainEquality();
        return plainPair ? OwnPlainPair : OwnGeneral;
    }

    // Admits(element, true), for a walk that chose the test once: known is
    // GetOwnTest(), ownAttributes the class words of the library's
    // attributes (read once by the walk). *askedHost is set when the test may have
    // asked a host's operation, which can change the tree; it is left alone
    // otherwise.
    template <OwnTest known>
    QJXML_ALWAYS_INLINE bool AdmitsOwnAs(const QJXMLElement* element, own_class::AttributeTables ownAttributes,
                                         bool* askedHost) const {
        if constexpr (known == OwnAll) {
            return true;
        } else if constexpr (known == OwnPlainPair) {
            return element->tag && APlainPairMatches(element->tag->attributes, ownAttributes, askedHost);
        } else {
            *askedHost = true;
            return Admits(element, true);
        }
    }

    // own: whether element is of the library's own class. The text of a
    // host's element is read from its field too: no operation of the
    // interface gives it.
    bool Admits(const QJXMLElement* element, bool own) const {
        if (way == All) return true;
        if (way == BodyText) return value.Holds(element->text);
        if (way != Attributes) return false;
        return own ? AnAttributeMatches(element->tag) : AHostsElementMatches(*element);
    }

private:
    enum Way { All, None, Attributes, BodyText };
    static Way WayOf(const ParsedCondition& condition, UnknownCondition unknown) {
        switch (condition.kind) {
            case ConditionAttribute:
                return IsLoneStar(condition.namePattern) && condition.valuePattern[0] == '\0' ? All : Attributes;
            case ConditionBodyText:
                return IsLoneStar(condition.valuePattern) ? All : BodyText;
            default:
                return unknown == UnknownCondition::AdmitsAll ? All : None;
        }
    }

    // The walk ends at the chain's end or at an attribute without a name; an
    // attribute without a value fails a value part. A wildcard name with a
    // value part ("attrib.a*.value='b*'") tests the value of every attribute
    // whose name matches, as the other kinds of name do. The tag of the
    // library's own element is the library's; an attribute in its chain may
    // be a host's, which is asked through its operations.
    // The class words of the library's attributes are read once for the
    // chain: the general matching's calls would make them a load per
    // attribute.
    // The name's way is chosen once per element, not per attribute.
    bool AnAttributeMatches(const QJXMLTag* tag) const {
        if (!tag) return false;
        switch (name.GetWay()) {
            case PreparedPattern::Any:
                return AnAttributeMatchesAs<PreparedPattern::Any>(tag->attributes);
            case PreparedPattern::Plain:
                return AnAttributeMatchesAs<PreparedPattern::Plain>(tag->attributes);
            default:
                return AnAttributeMatchesAs<PreparedPattern::General>(tag->attributes);
        }
    }

    template <PreparedPattern::Way nameWay>
    bool AnAttributeMatchesAs(const QJXMLAttribute* at) const {
        const own_class::AttributeTables own;
        for (; at; at = at->next) {
            std::uintptr_t table = own_class::TableOf(at);
            if (table != own.fused && table != own.plain) return AHostsChainMatches(at);
            if (!at->name) return false;
            Prefetch(at, kAttributeFetchDistance);
            if (name.MatchesAs<nameWay>(at->name, at->nameLen) && ValueMatches(at->value)) return true;
        }
        return false;
    }

    // AnAttributeMatchesAs<Plain> with the value's equality inline. The
    // class words come from the walk, read once before its loop: read per
    // chain, they took a load through the library's address table and a
    // stack slot for each element tested. Only a chain's first attribute is
    // fused (a parsed element's), so each attribute is compared with one
    // class: a fused one further on is asked as a host's, which it answers
    // alike.
    QJXML_ALWAYS_INLINE bool APlainPairMatches(const QJXMLAttribute* at, own_class::AttributeTables ownAttributes,
                                               bool* askedHost) const {
        if (at && own_class::TableOf(at) == ownAttributes.fused) {
            PairTest first = TestOwnPair(*at);
            if (first != PairTest::kNext) return first == PairTest::kMatch;
            at = at->next;
        }
        for (; at; at = at->next) {
            if (own_class::TableOf(at) != ownAttributes.plain) {
                *askedHost = true;
                return AHostsChainMatches(at);
            }
            PairTest test = TestOwnPair(*at);
            if (test != PairTest::kNext) return test == PairTest::kMatch;
        }
        return false;
    }

    // An attribute of the library's own against the plain pair: the walk
    // ends at a match and at an attribute without a name.
    enum class PairTest { kMatch, kStop, kNext };

    QJXML_ALWAYS_INLINE PairTest TestOwnPair(const QJXMLAttribute& at) const {
        Prefetch(&at, kAttributeFetchDistance);
        if (!name.MatchesAs<PreparedPattern::Plain>(at.name, at.nameLen)) return at.name ? PairTest::kNext : PairTest::kStop;
        return value.EqualsOwn(at.value, at.valueLen) ? PairTest::kMatch : PairTest::kNext;
    }

    bool PairMatches(const char* attributeName, const char* attributeValue) const {
        return name.Matches(attributeName) && ValueMatches(attributeValue);
    }

    bool ValueMatches(const char* attributeValue) const {
        return !hasValuePart || (attributeValue && value.Holds(attributeValue));
    }

    // Kept out of line (host_conditions.cpp), also from the whole-library
    // optimisation, so that the library's own path stays small enough to be
    // inlined into the walks.
    QJXML_RARE_PATH bool AHostsElementMatches(const QJXMLElement& element) const;
    QJXML_RARE_PATH bool AHostsChainMatches(const QJXMLAttribute* at) const;

    PreparedPattern name;
    PreparedValueTest value;
    bool hasValuePart;
    Way way;
};

}  // namespace qjxml
