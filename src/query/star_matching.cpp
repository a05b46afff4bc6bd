// What follows a "*": each segment up to the next "*" is taken at its first
// occurrence and never tried again later, so matching is a few substring
// searches per star, each linear in the subject and the segment. Segments
// are sought where they stand in the pattern, whatever their length, and the
// loop replaces recursion so that a pattern of many stars cannot exhaust the
// stack.
#include <cstring>

#include "platform/codepage.h"
#include "query/patterns.h"
#include "query/segment_search.h"

namespace qjxml {

bool MatchAfterStar(const char* rest, const char* subject) {
    if (!rest || !subject) return false;
    for (;;) {
        if (*rest == '*') return false;  // "**" matches nothing
        if (*rest == '\0') return true;
        if (*subject == '\0') return false;
        const char* star = codepage::FindChar(rest, '*');
        std::size_t length = star ? static_cast<std::size_t>(star - rest) : std::strlen(rest);
        const char* found = FindSegment(subject, rest, length);
        if (!found) return false;
        if (!star) return found[length] == '\0';
        rest = star + 1;
        subject = found + length;
    }
}

bool MatchEscapedTail(const char* rest, const char* subject) {
    if (!rest || !subject) return false;
    // A pattern ending in its first unescaped "*" also matches when the part
    // before the star took the whole subject, as a trailing "*" does anywhere.
    if (*subject == '\0') return *rest == '\0';
    if (*rest == '\0') return true;
    for (std::size_t i = 0;; ++i) {
        if (rest[i] == '\0') return subject[i] == '\0';
        if (rest[i] == '*') return MatchAfterStar(rest + i + 1, subject + i);
        if (subject[i] == '\0') return false;
        if (rest[i] != subject[i]) return MatchAfterStar(rest, subject + i + 1);
    }
}

}  // namespace qjxml
