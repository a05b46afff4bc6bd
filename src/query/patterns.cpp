#include "query/patterns.h"

#include <cstddef>

#include "platform/codepage.h"

namespace qjxml {

namespace {

constexpr char kStar = '*';
constexpr char kEscape = '\\';
constexpr char kQuote = '\'';

// Byte by byte up to the pattern's first "*", the rest after it.
bool MatchWildcard(const char* pattern, const char* subject) {
    for (; *pattern != kStar; ++pattern, ++subject) {
        if (*pattern != *subject) return false;
        if (*pattern == '\0') return true;
    }
    return MatchAfterStar(pattern + 1, subject);
}

// The unescaped form is the pattern's runs between dropped "\"s; each run is
// compared where it stands, so no pattern is too long for a work area.
bool MatchEscaped(const char* pattern, const char* subject) {
    const char* run = pattern;
    const char* scan = pattern;
    for (;;) {
        while (*scan != '\0' && *scan != kEscape) ++scan;
        std::size_t length = static_cast<std::size_t>(scan - run);
        if (codepage::CompareBytes(subject, run, length) != 0) return false;
        subject += length;
        if (*scan == '\0') return *subject == '\0';
        if (scan[1] == '\0') return false;
        run = scan + 1;  // the escaped byte opens the next run, literally
        scan += 2;
    }
}

bool MatchEscapedWildcard(const char* pattern, const char* subject) {
    bool escaped = false;
    for (;;) {
        if (*pattern == '\0' && *subject == '\0') return true;
        if (!escaped && *pattern == kEscape) {
            escaped = true;
            ++pattern;
            continue;
        }
        if (!escaped && *pattern == kStar) return MatchEscapedTail(pattern + 1, subject);
        if (*pattern != *subject) return false;
        escaped = false;
        ++pattern;
        ++subject;
    }
}

// Whether any byte is a "\", a "*" or a "'". Without one the pattern holds
// none of these characters in any code page, and is plain.
bool HoldsMarkByte(const char* pattern) {
    for (; *pattern != '\0'; ++pattern) {
        if (*pattern == kEscape || *pattern == kStar || *pattern == kQuote) return true;
    }
    return false;
}

}  // namespace

PatternKind ClassifyPattern(const char* pattern) {
    if (!pattern) return PatternInvalid;
    if (!HoldsMarkByte(pattern)) return PatternPlain;
    if (codepage::FindChar(pattern, kEscape)) {
        return HasUnescapedStar(pattern) ? PatternEscapedWildcard : PatternEscaped;
    }
    if (HasUnescapedStar(pattern)) return PatternWildcard;
    if (codepage::FindChar(pattern, kQuote)) return PatternInvalid;
    return PatternPlain;
}

bool HasUnescapedStar(const char* pattern) {
    if (!pattern || *pattern == '\0') return false;
    if (*pattern == kStar) return true;
    for (const char* star = codepage::FindChar(pattern, kStar); star; star = codepage::FindChar(star + 1, kStar)) {
        if (star[-1] != kEscape) return true;
    }
    return false;
}

bool MatchPattern(const char* pattern, const char* subject, PatternKind kind) {
    if (!pattern || !subject) return false;
    if (IsLoneStar(pattern)) return true;
    switch (kind) {
        case PatternWildcard:
            return MatchWildcard(pattern, subject);
        case PatternEscaped:
            return MatchEscaped(pattern, subject);
        case PatternPlain:
            return codepage::Compare(pattern, subject) == 0;
        case PatternEscapedWildcard:
            return MatchEscapedWildcard(pattern, subject);
        default:
            return false;
    }
}

}  // namespace qjxml
