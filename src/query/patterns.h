// Name and value patterns: "*" stands for any run of bytes, "\" makes the
// byte after it literal. Matching reads only its arguments, allocates nothing
// and never goes back to try a later occurrence of a segment.
#pragma once

namespace qjxml {

enum PatternKind {
    PatternInvalid = -1,
    PatternWildcard = 0,
    PatternEscaped = 1,
    PatternPlain = 2,
    PatternEscapedWildcard = 3,
};

PatternKind ClassifyPattern(const char* pattern);

// The pattern that matches every subject. "*" is never a lead byte, so the
// pattern of that one byte is a lone star in every code page.
inline bool IsLoneStar(const char* pattern) { return pattern[0] == '*' && pattern[1] == '\0'; }

// Whether the pattern holds a "*" that is its first byte or follows a byte
// other than "\".
bool HasUnescapedStar(const char* pattern);

// Whether subject matches pattern, classified as kind.
bool MatchPattern(const char* pattern, const char* subject, PatternKind kind);

// rest: what follows a "*" of a pattern; subject: what is left to match.
bool MatchAfterStar(const char* rest, const char* subject);

// rest: what follows the first unescaped "*" of an escaped wildcard pattern,
// in which nothing is escaped any more.
bool MatchEscapedTail(const char* rest, const char* subject);

// Orders value against the escaped pattern, bytes taken as signed: -1 when
// the value orders first, 0, 1, or 2 when either is null.
int CompareEscaped(const char* pattern, const char* value);

}  // namespace qjxml
